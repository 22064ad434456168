// server_load: a bounded load run of plovrantis-server on 127.0.0.1, on SQLite and on a
// PostgreSQL cluster of its own in a temporary folder.
//
//   server_load [--backend sqlite|postgresql|both] [--submissions N] [--clients N]
//               [--seconds S]
//
// It measures verified submissions per second (every one replayed by the server), board
// reads per second and their latencies with N clients at once; beside each, the reference:
// /healthz, the least a request can cost on the same server, same clients, same run. The
// ratios are what to compare between machines.
#include "../../tests/server/ServerProcess.hpp"
#include "testing/AttemptPlayer.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

using nlohmann::json;

namespace {

struct Figures {
  double perSecond = 0, p50 = 0, p99 = 0;
  long long failed = 0;
};

// `clients` threads, each asking `path` again and again for `seconds`.
Figures Hammer(int port, const std::string &path, int clients, double seconds) {
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  std::atomic<long long> failed{0};
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_read_timeout(30, 0);
      while (std::chrono::steady_clock::now() < until) {
        auto t0 = std::chrono::steady_clock::now();
        auto r = client.Get(path.c_str());
        if (!r || r->status != 200)
          ++failed;
        latencies[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      }
    });
  for (auto &t : threads)
    t.join();
  std::vector<double> all;
  for (auto &l : latencies)
    all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Figures f;
  if (all.empty())
    return f;
  f.perSecond = static_cast<double>(all.size()) / seconds;
  f.p50 = all[all.size() / 2];
  f.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  f.failed = failed;
  return f;
}

void Run(const std::string &backend, const std::string &db, int submissions, int clients,
         double seconds) {
  ChildProcess server({PLV_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db, "--content",
                       PLV_CONTENT_DIR, "--writes-per-minute", "0", "--reads-per-minute", "0",
                       "--threads", std::to_string(std::max(8, clients))});
  auto line = server.lineWith("listening on http://", 30);
  if (!line) {
    std::fprintf(stderr, "server_load: the server did not start\n");
    return;
  }
  int port = std::stoi(line->substr(line->rfind(':') + 1));
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60, 0);

  // Attempts and their recordings first, then the clock is let run past the longest.
  struct Job {
    std::string player, secret, body;
  };
  std::vector<Job> jobs;
  for (int i = 0; i < submissions; ++i) {
    char id[33], secret[33];
    std::snprintf(id, sizeof id, "%032x", 0x5000 + i);
    std::snprintf(secret, sizeof secret, "%032x", 0x77000 + i);
    json ask = {{"player", id}, {"secret", secret}, {"name", "Load " + std::to_string(i)}};
    auto r = client.Post("/v1/attempts", ask.dump(), "application/json");
    if (!r || r->status != 200) {
      std::fprintf(stderr, "server_load: no attempt\n");
      return;
    }
    json a = json::parse(r->body);
    plv::AttemptRecording rec = plv::PlayVerifiedAttempt(
        a["attempt"], std::stoull(a["seed"].get<std::string>()), a["size"], 8);
    jobs.push_back(
        {id, secret,
         json{{"player", id}, {"secret", secret}, {"recording", json::parse(rec.toJson())}}
             .dump()});
  }
  std::this_thread::sleep_for(std::chrono::seconds(4));

  std::atomic<size_t> next{0};
  std::atomic<long long> verified{0};
  auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> senders;
  for (int s = 0; s < 8; ++s)
    senders.emplace_back([&] {
      httplib::Client c("127.0.0.1", port);
      c.set_read_timeout(60, 0);
      for (size_t i; (i = next++) < jobs.size();) {
        json body = json::parse(jobs[i].body);
        std::string url =
            "/v1/attempts/" + body["recording"]["attempt"].get<std::string>() + "/finish";
        auto r = c.Post(url.c_str(), jobs[i].body, "application/json");
        if (r && r->status == 200)
          ++verified;
      }
    });
  for (auto &t : senders)
    t.join();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  Figures health = Hammer(port, "/healthz", clients, seconds);
  Figures boards = Hammer(port, "/v1/boards/4x4", clients, seconds);
  std::printf("%s: %lld of %d submissions verified, %.1f per second (one replay at a time per "
              "process: per core)\n",
              backend.c_str(), verified.load(), submissions, static_cast<double>(verified) / took);
  std::printf("%s: %d clients: board reads %.0f/s p50 %.1f ms p99 %.1f ms (%lld failed); "
              "/healthz %.0f/s p99 %.1f ms; reads/healthz %.2f, p99 ratio %.2f\n",
              backend.c_str(), clients, boards.perSecond, boards.p50 * 1000, boards.p99 * 1000,
              boards.failed, health.perSecond, health.p99 * 1000,
              boards.perSecond / std::max(1.0, health.perSecond),
              boards.p99 / std::max(1e-9, health.p99));
  server.signal(SIGTERM);
  server.wait(20);
}

} // namespace

int main(int argc, char **argv) {
  std::string backend = "both";
  int submissions = 100, clients = 200;
  double seconds = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--backend")
      backend = v;
    else if (a == "--submissions")
      submissions = std::clamp(std::stoi(v), 1, 2000);
    else if (a == "--clients")
      clients = std::clamp(std::stoi(v), 1, 400);
    else if (a == "--seconds")
      seconds = std::clamp(std::stod(v), 0.5, 30.0);
  }
  if (backend == "sqlite" || backend == "both") {
    std::string dir = MakeTempDir("plovrantis-load");
    Run("sqlite", "sqlite:" + dir + "/boards.db", submissions, clients, seconds);
    std::filesystem::remove_all(dir);
  }
  if (backend == "postgresql" || backend == "both") {
    PostgresCluster pg;
    Run("postgresql", pg.freshDatabase(), submissions, clients, seconds);
  }
  return 0;
}
