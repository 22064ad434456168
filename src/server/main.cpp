// plovrantis-server: the world boards of verified challenge times. See BoardService.hpp for
// the interface and docs/server.md for running it.
#include "server/BoardService.hpp"
#include "server/BoardStore.hpp"
#include "server/Replay.hpp"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#ifndef PLV_CONTENT_DIR
// Used when the build names no directory; being relative, it depends on the working directory.
#define PLV_CONTENT_DIR "content"
#endif

namespace {

const char *kUsage =
    "usage: plovrantis-server [options]\n"
    "  --listen HOST:PORT        where to listen (default 127.0.0.1:8080; port 0: any free)\n"
    "  --db sqlite:FILE          the store: an SQLite file (default sqlite:boards.db)\n"
    "  --db postgresql://...     or a PostgreSQL database\n"
    "  --content DIR             the game's content (the challenge scene is replayed from it)\n"
    "  --web DIR                 also serve the browser game from DIR, on the same origin\n"
    "  --allow-origin ORIGIN     let pages of ORIGIN call the API (repeatable)\n"
    "  --writes-per-minute N     per address and player; 0: no limit (default 120)\n"
    "  --reads-per-minute N      per address; 0: no limit (default 1200)\n"
    "  --threads N               requests served at once (default 8)\n"
    "  --help                    show this help\n";

// The whole string has to be a number: "80x" stops at the x and fails. Empty text is refused
// first, since strtoll would stop at its end at once and it would pass as 0.
bool number(const std::string &s, long long &out) {
  if (s.empty())
    return false;
  char *end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

} // namespace

int main(int argc, char **argv) {
  using namespace plv::server;
  std::string listen = "127.0.0.1:8080", db = "sqlite:boards.db";
  // The environment variable overrides the built-in directory, and --content, parsed below,
  // overrides both.
  std::string content =
      std::getenv("PLOVRANTIS_CONTENT") ? std::getenv("PLOVRANTIS_CONTENT") : PLV_CONTENT_DIR;
  ServiceOptions service;
  long long threads = 8;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // Consumes the next argument by moving i on. At the end of the list it returns false, which
    // sends the option to the error branch. The reference a still names the option after the move,
    // so "--threads abc" is reported as '--threads'. The empty branches below are intentional:
    // their conditions have already stored the value.
    auto value = [&](std::string &out) {
      if (i + 1 >= args.size())
        return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--listen" && value(listen)) {
    } else if (a == "--db" && value(db)) {
    } else if (a == "--content" && value(content)) {
    } else if (a == "--web" && value(service.webRoot)) {
    } else if (a == "--allow-origin" && value(v)) {
      service.allowedOrigins.push_back(v);
    } else if (a == "--writes-per-minute" && value(v) && number(v, n) && n >= 0) {
      service.writesPerMinute = static_cast<double>(n);
    } else if (a == "--reads-per-minute" && value(v) && number(v, n) && n >= 0) {
      service.readsPerMinute = static_cast<double>(n);
    } else if (a == "--threads" && value(v) && number(v, threads) && threads >= 1 &&
               threads <= 256) {
    } else {
      std::fprintf(stderr, "plovrantis-server: bad option '%s' (see --help)\n", a.c_str());
      return 2;
    }
  }
  // The last colon splits the text, so a host may contain colons itself: "::1:8080" gives "::1"
  // and 8080.
  size_t colon = listen.rfind(':');
  long long port = -1;
  if (colon == std::string::npos || !number(listen.substr(colon + 1), port) || port < 0 ||
      port > 65535) {
    std::fprintf(stderr, "plovrantis-server: --listen needs HOST:PORT, such as 127.0.0.1:8080\n");
    return 2;
  }
  std::string host = listen.substr(0, colon);

  // SIGTERM and SIGINT are waited for by one thread; every other thread has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads inherit this mask, so it is set before any thread is started here; a later one could
  // let a signal end the process. A signal that arrives during start-up stays pending until the
  // stopper waits for it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with an error and does not end the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<BoardStore> store;
  try {
    store = OpenStore(db);
    // Runs before the port is opened, so no request meets an old schema.
    int version = store->migrate();
    std::fprintf(stderr, "plovrantis-server: store at schema version %d\n", version);
  } catch (const StoreError &e) {
    std::fprintf(stderr, "plovrantis-server: %s\n", e.what());
    return 1;
  }
  std::unique_ptr<Replayer> replayer;
  try {
    replayer = std::make_unique<Replayer>(content);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "plovrantis-server: cannot read the game's content: %s\n", e.what());
    return 1;
  }

  httplib::Server server;
  // The library calls this when it starts listening and deletes the pool itself, hence the plain
  // new.
  server.new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<size_t>(threads));
  };
  // Bounded bodies: a recording of ten minutes is well under this.
  server.set_payload_max_length(2 * 1024 * 1024);
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  server.set_keep_alive_max_count(100);
  // store and replayer are declared earlier and so destroyed later than the service that is handed
  // references to them.
  BoardService boards(*store, *replayer, service);
  boards.install(server);

  // Binding is separate from listening so that the real port is known and printed first. Port 0
  // yields the one the system chose; a failure gives -1 on either path.
  int bound = port == 0 ? server.bind_to_any_port(host.c_str())
                        : (server.bind_to_port(host.c_str(), static_cast<int>(port))
                               ? static_cast<int>(port)
                               : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "plovrantis-server: cannot listen on %s\n", listen.c_str());
    return 1;
  }
  std::printf("listening on http://%s:%d\n", host.c_str(), bound);
  // Output to a pipe is buffered in blocks; without the flush, a program waiting for this line to
  // learn the port could wait for ever.
  std::fflush(stdout);

  // An ordinary thread may call stop() and print, which a signal handler could not do freely.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "plovrantis-server: stopping; requests under way are finished\n");
    server.stop();
  });
  server.listen_after_bind();
  // listen_after_bind returns once stop() closed the socket and the pool ran dry; a failed
  // listen returns too, and then the stopper is woken by hand (once stopped, it ignores it).
  pthread_kill(stopper.native_handle(), SIGTERM);
  // Destroying a thread that is still joinable would terminate the process, and the lambda uses
  // locals of main by reference.
  stopper.join();
  std::fprintf(stderr, "plovrantis-server: stopped\n");
  return 0;
}
