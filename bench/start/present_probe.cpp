// Preloaded into a program to time its start: at its first present (SDL_RenderPresent, or
// SDL_UpdateWindowSurface(Rects) for a frame drawn straight into the window's pixels or
// presented in parts; or the one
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
struct SDL_Window;
struct SDL_Rect;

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

// One present seen: stamps it, and ends the process at the one counted to.
void presented() {
  static int count = 0;
  const char *wanted = std::getenv("PLV_PRESENT_COUNT");
  int nth = wanted ? std::atoi(wanted) : 1;
  if (nth <= 0) {
    stamp();
    return;
  }
  if (++count < nth)
    return;
  stamp();
  _exit(0);
}
} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer *renderer) {
  using Present = void (*)(SDL_Renderer *);
  static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (real)
    real(renderer);
  presented();
}

// The game presents a frame that repainted only some parts by sending those parts to the
// screen: a present too.
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window *window, const SDL_Rect *rects, int count) {
  using Update = int (*)(SDL_Window *, const SDL_Rect *, int);
  static Update real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  int rc = real ? real(window, rects, count) : -1;
  presented();
  return rc;
}

// A frame drawn straight into the window's pixels is presented whole by sending the surface.
extern "C" int SDL_UpdateWindowSurface(SDL_Window *window) {
  using Update = int (*)(SDL_Window *);
  static Update real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  int rc = real ? real(window) : -1;
  presented();
  return rc;
}
