// The least a game can do every frame: open the game's window with the same driver, hints
// and renderer choice, then clear it to the game's backdrop and present it, FRAMES times at
// 60 Hz, paced as the game paces (one sleep to each frame's time). The yardstick of the rest
// and play CPU shares in tools/measure-desktop.sh. Usage: present_loop [WxH] [FRAMES]
#include "platform/sdl/RendererChoice.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char **argv) {
  int w = 405, h = 720;
  long frames = 600;
  if ((argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) ||
      (argc > 2 && (frames = std::strtol(argv[2], nullptr, 10)) <= 0)) {
    std::fprintf(stderr, "usage: present_loop [WxH] [FRAMES]\n");
    return 2;
  }
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window *window =
      SDL_CreateWindow("Plovrantis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer *renderer = window ? plv::MakeFastestRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "present_loop: %s\n", SDL_GetError());
    return 1;
  }
  const Uint64 freq = SDL_GetPerformanceFrequency(), period = freq / 60;
  Uint64 next = SDL_GetPerformanceCounter();
  for (long i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 2, 48, 71, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    next += period;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now > next + period)
      next = now;
    else if (now < next)
      std::this_thread::sleep_for(
          std::chrono::duration<double>(static_cast<double>(next - now) / freq));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
