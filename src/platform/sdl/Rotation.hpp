// Rotation: a picture turned as SDL's software renderer turns it (SDL_RenderCopyEx), with the
// same bytes, but worked out only over the pixels a clip lets through and blended as it goes
// (SpanBlitter), where SDL resamples the whole picture into a surface of its own at every draw.
//
// SDL samples each pixel of the turned picture's box at its centre, turned back into the
// picture in 16.16 fixed point, between four texels weighted channel by channel; a pixel whose
// four texels are not all inside the picture is left clear. Found by experiment against SDL's
// own draws and held to them by tests/sdl_span_blitter_test.cpp.
#pragma once

#include "platform/sdl/SpanBlitter.hpp"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plv::Rotation {

// A picture of `place`'s size landing at `place`, turned `angle` degrees clockwise about
// `centre` (from place's corner).
struct Turn {
  bool ok = false;  // false: a quarter turn (SDL turns those another way) or nothing to draw
  SDL_Rect box{};   // on the target: where the turned picture's pixels may lie
  int w = 0, h = 0; // the picture's size
  // SDL's steps: the sample's move along the picture per pixel to the right, in 16.16.
  int cos16 = 0, sin16 = 0, centreX16 = 0, centreY16 = 0;
  double centreX = 0, centreY = 0, boxX = 0, boxY = 0; // box's corner from place's
};

Turn Of(SDL_Rect place, SDL_FPoint centre, double angle);

// Room for the work of a draw, kept by the caller from one to the next.
struct Scratch {
  std::vector<uint32_t> row;   // a row of turned texels
  std::vector<uint8_t> blocks; // which blocks of the picture are not all clear
};

// `from` (turn.w × turn.h texels) turned as `turn` says, mirrored first when `flipX`, tinted and
// blended onto `to` within `clip`, as SDL blits the turned surface (`rounding`).
void blend(SpanBlitter::Plane to, SDL_Rect clip, const SpanBlitter::Plane &from, const Turn &turn,
           bool flipX, SpanBlitter::Tint tint, SpanBlitter::Rounding rounding, Scratch &scratch);

} // namespace plv::Rotation
