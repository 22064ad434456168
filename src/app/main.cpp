// plovrantis: the game's executable. Reads the command line, picks the backend and runs.
#include "app/Options.hpp"
#include "app/Runner.hpp"
#include "platform/net/HttpClient.hpp"

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef PLV_HAVE_SDL
#include "platform/sdl/SdlBackend.hpp"
#endif

int main(int argc, char **argv) {
#ifdef __GLIBC__
  // Blocks of 256 KiB and more (pictures, their surfaces, rasters) are mapped on their own and
  // given back when freed. By default the threshold rises to the largest block freed, after
  // which a screen's worth of pictures made and dropped stays in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  plv::Options options;
  std::string error = plv::Options::parse(args, options);
  if (!error.empty()) {
    std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<plv::Backend> backend;
#ifdef PLV_HAVE_SDL
  // Headless runs get it too: it draws offscreen, in software, when a picture is wanted.
  backend = plv::MakeSdlBackend();
#endif
  plv::Http::use(std::make_unique<plv::HttpClient>());
  int code = plv::Runner(std::move(options), std::move(backend)).run();
  // Lets a request in flight end, within its timeout.
  plv::Http::use(nullptr);
  return code;
}
