/*
 * Copies pictures between Pixels and SDL surfaces row by row, since a surface's rows may be padded
 * while the picture's are not.
 */
#include "platform/sdl/Surfaces.hpp"

#include <SDL.h>

#include <cstring>

namespace plv {

SDL_Surface *ToSurface(const Pixels &p) {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s)
    return nullptr;
  SDL_LockSurface(s);
  // pitch counts bytes and can exceed p.w * 4. argb has to hold p.w * p.h pixels.
  for (int y = 0; y < p.h; ++y)
    std::memcpy(static_cast<Uint8 *>(s->pixels) + y * s->pitch,
                p.argb.data() + static_cast<size_t>(y) * p.w, static_cast<size_t>(p.w) * 4);
  SDL_UnlockSurface(s);
  return s;
}

Pixels FromSurface(SDL_Surface *surface) {
  // Conversion makes a new surface, so the caller's stays untouched and this one is freed below.
  SDL_Surface *s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s)
    return {};
  Pixels p{s->w, s->h, std::vector<uint32_t>(static_cast<size_t>(s->w) * s->h)};
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(p.argb.data() + static_cast<size_t>(y) * s->w,
                static_cast<const Uint8 *>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

} // namespace plv
