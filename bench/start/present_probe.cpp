// Preloaded into a program to time its start: at its first SDL_RenderPresent (or the one
// PLV_PRESENT_COUNT counts to) it writes the monotonic clock (ns) to the file named in
// PLV_PRESENT_STAMP and ends the process, so what is timed is start to that frame, whatever
// the program does after it. With PLV_PRESENT_COUNT=0 it stamps every present and lets the
// program end itself (the game's --until-final): the file then holds its last present.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

namespace {
void stamp() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (const char *path = std::getenv("PLV_PRESENT_STAMP")) {
    char line[32];
    int n = std::snprintf(line, sizeof line, "%lld\n",
                          static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (write(fd, line, static_cast<size_t>(n)) != n)
        std::perror("present_probe");
      close(fd);
    }
  }
}
} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer *renderer) {
  using Present = void (*)(SDL_Renderer *);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real)
    real(renderer);
  static int presented = 0;
  const char *count = std::getenv("PLV_PRESENT_COUNT");
  int nth = count ? std::atoi(count) : 1;
  if (nth <= 0) {
    stamp();
    return;
  }
  if (++presented < nth)
    return;
  stamp();
  _exit(0);
}
