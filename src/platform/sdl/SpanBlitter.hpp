// SpanBlitter: SDL's software blending of ARGB8888 pixels, done a run at a time with the same
// bytes. Runs of clear texels are skipped and opaque ones copied; the rest are blended four
// pixels at once (SSE2 on x86, plain C elsewhere), rounded exactly as SDL's own blitters round.
//
// SDL blends with two roundings: a texture drawn tinted (or stretched) goes through its generic
// blitter, which divides by 255; an untinted one drawn at its size through a faster one that
// shifts by 8. Which one SDL picks is copied here, and each is checked once against SDL's own
// blit (`agrees`): a rounding this SDL does not share is left to SDL.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plv {

namespace SpanBlitter {

// Pixels in memory: `pitch` in pixels.
struct Plane {
  uint32_t *pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// The colour and alpha a texture is drawn with (SDL's colour and alpha mods).
struct Tint {
  Uint8 r = 255, g = 255, b = 255, a = 255;
  bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

enum class Rounding {
  Divide, // SDL's generic blitter: tinted, stretched, or a blended fill
  Shift,  // SDL's blitter for an untinted texture at its own size
};

// Whether SDL's software blitting rounds as this does on this machine; checked once.
bool agrees(Rounding rounding);

// `c` blended over `dst`'s pixels within `clip` (and `to`), as SDL_RenderFillRect with
// SDL_BLENDMODE_BLEND draws it.
void fill(Plane to, SDL_Rect clip, SDL_Rect dst, Tint c);

// Every pixel of `dst` within `clip` (and `to`) set to `pixel`, unblended.
void paint(Plane to, SDL_Rect clip, SDL_Rect dst, uint32_t pixel);

// The texels `src` of `from`, tinted, blended onto `dst` within `clip` (and `to`). `src` is
// either `dst`'s size or one texel along an axis, repeated along it (as SDL stretches a slice):
// nothing is resampled. `rounding`: as SDL would blend this copy (see RoundingOf).
void blend(Plane to, SDL_Rect clip, const Plane &from, SDL_Rect src, SDL_Rect dst, Tint tint,
           Rounding rounding);

// How SDL's software renderer blends a texture copy: `stretched` when src and dst differ in
// size; `inside` when dst lies within the target (else SDL stretches into a surface first and
// blits that at its size).
Rounding RoundingOf(Tint tint, bool stretched, bool inside);

} // namespace SpanBlitter

} // namespace plv
