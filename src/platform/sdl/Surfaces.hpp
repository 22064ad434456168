// Surfaces: pictures in memory to SDL surfaces and back (ARGB8888, straight alpha).
#pragma once

#include "platform/draw/Pixels.hpp"

struct SDL_Surface;

namespace plv {

// A new surface; the caller frees it. Null when SDL cannot make one.
SDL_Surface *ToSurface(const Pixels &pixels);
// Any surface's pixels, converted to ARGB8888; empty when it cannot be converted.
Pixels FromSurface(SDL_Surface *surface);

} // namespace plv
