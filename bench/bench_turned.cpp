// What a turned picture costs with SDL's software renderer drawing into the window's pixels:
// the tap sparkle (`burst`) as the board draws it in its tenth frame at 1080 × 1920 (the
// picture painted at 384 pixels, drawn at 376.7, turned and fading) and at its own size, the
// painter's own turn (`ours:1`) against SDL's rotation of the same draw (`ours:0`) in the same
// run, each over the same pixels.
#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/sdl/Painter.hpp"
#include "platform/sdl/Surfaces.hpp"
#include "platform/draw/NullExecutor.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace plv;

namespace {

void BM_TurnedPicture(benchmark::State &state) {
  const bool ours = state.range(0) != 0, stretched = state.range(1) != 0;
  const int w = 1080, h = 1920, side = 384;
  NullExecutor none;
  Raster r(side, side);
  PictureKinds::paint("burst", 0, r, none);
  SDL_Surface *picture = ToSurface(r.toPixels());
  SDL_Surface *window = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(window);
  SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, side, side);
  if (!picture || !renderer || !texture) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  void *pixels = nullptr;
  int pitch = 0;
  SDL_LockTexture(texture, nullptr, &pixels, &pitch);
  SDL_UnlockTexture(texture);
  SpanBlitter::Plane texels{static_cast<uint32_t *>(pixels), pitch / 4, side, side};
  Painter painter(renderer);
  if (ours)
    painter.drawInto(window);
  const float size = stretched ? 376.7f : static_cast<float>(side);
  const SDL_FRect dst{343.0f, 543.8f, size, size};
  const SDL_Rect clip{274, 475, 515, 515};
  float angle = -10;
  for (auto _ : state) {
    painter.clip(&clip);
    painter.picture(texture, nullptr, dst, angle, false, {1, 1, 1, 0.8f}, false, !stretched,
                    ours ? &texels : nullptr);
    SDL_RenderFlush(renderer);
    angle -= 0.5f; // a new turn each frame, as the sparkle's
    if (angle < -30)
      angle = -10;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
  SDL_FreeSurface(picture);
}

BENCHMARK(BM_TurnedPicture)
    ->ArgNames({"ours", "stretched"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
