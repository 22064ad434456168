// Painter: the drawing primitives of the backend on an SDL renderer, in screen pixels.
//
// Rounded rectangles, their outlines and soft shadows are drawn as nine slices of a small
// anti-aliased texture made once per radius, so panels stay smooth at any size.
#pragma once

#include <cmath>

#include "platform/Math.hpp"
#include "platform/sdl/Rotation.hpp"
#include "platform/sdl/SpanBlitter.hpp"

#include <SDL.h>

#include <map>
#include <tuple>
#include <vector>

namespace plv {

class Painter {
public:
  explicit Painter(SDL_Renderer *renderer);
  ~Painter();
  Painter(const Painter &) = delete;
  Painter &operator=(const Painter &) = delete;

  SDL_Renderer *renderer() const { return renderer_; }

  // A picture made for the size it is drawn at lands on whole pixels, so it is copied, not
  // resampled; anything else keeps its place.
  static SDL_FRect snapped(SDL_FRect dst, int textureW, int textureH) {
    if (std::fabs(dst.w - textureW) > 1 || std::fabs(dst.h - textureH) > 1)
      return dst;
    return {std::round(dst.x + (dst.w - textureW) * 0.5f),
            std::round(dst.y + (dst.h - textureH) * 0.5f), static_cast<float>(textureW),
            static_cast<float>(textureH)};
  }
  // Where the software renderer puts a picture: each figure cut to a whole pixel.
  static SDL_Rect landed(SDL_FRect dst) {
    return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
            static_cast<int>(dst.h)};
  }

  // The surface the renderer draws into while no texture is its target, when its pixels may be
  // written straight (SDL's software renderer, drawing at the surface's origin): shapes and
  // pictures at their size are then blended here (SpanBlitter), with SDL's bytes. Null: all
  // through the renderer.
  void drawInto(SDL_Surface *surface) { direct_ = surface; }

  void clear(Color c);
  // Top to bottom, over the whole rectangle.
  void gradient(SDL_FRect r, Color top, Color bottom);
  void roundRect(SDL_FRect r, float radius, Color c);
  void outline(SDL_FRect r, float radius, float thickness, Color c);
  // A soft shadow around r, `blur` pixels wide.
  void shadow(SDL_FRect r, float radius, float blur, Color c);
  // A picture into dst, turned `angle` degrees clockwise about its centre.
  // `opaque`: the picture has no transparent pixels, so it can be copied without blending.
  // `snap`: a texture of about dst's size lands on whole pixels. `texels`: the texture's
  // pixels, when they can be read (see drawInto).
  void picture(SDL_Texture *t, const SDL_Rect *src, SDL_FRect dst, float angle, bool flipX,
               Color tint, bool opaque = false, bool snap = true,
               const SpanBlitter::Plane *texels = nullptr);
  // The part of a rectangle (a picture, or plain colour when t is null) swept clockwise
  // from 12 o'clock by `amount` of a turn.
  void pie(SDL_Texture *t, SDL_FRect r, float amount, Color c);
  // Draws from here on change only the pixels inside r (null: anywhere).
  void clip(const SDL_Rect *r);
  // Drops slice textures not used for a while, and the least lately used of those the frame
  // did not use beyond kIdleSliceBytes (a shape that grows or shrinks makes one a frame).
  void endFrame();
  static constexpr size_t kIdleSliceBytes = 4u << 20;

private:
  struct Slices {
    SDL_Texture *texture = nullptr;
    int corner = 0;   // pixels of each corner piece
    float middle = 1; // coverage of the middle, which is drawn as a plain rectangle
    long long used = 0;
    size_t bytes = 0;
    std::vector<uint32_t> texels; // the texture's, ARGB
    SpanBlitter::Plane plane() const {
      int size = 2 * corner + 1;
      return {const_cast<uint32_t *>(texels.data()), size, size, size};
    }
  };
  const Slices &slices(int radius, int thickness, int blur);
  // `solid`: a filled shape, whose middle cross is plain colour; `hollow`: an outline, with
  // nothing in the middle.
  void drawSlices(const Slices &s, SDL_Rect r, Color c, bool solid, bool hollow);
  void fill(SDL_Rect r, Color c);
  // Unblended: every pixel of r (within the clip) set to the colour.
  void opaque(SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha);
  // A copy in which src is either dst's size or one texel along each axis. Under a clip the
  // piece inside it is cut out here: the renderer would resample a cut stretch from a rounded
  // texel, which can be the next one over.
  // `texels` and `tint`: the texture's pixels and the mods it is drawn with, for drawing it
  // here rather than through the renderer.
  void stretch(SDL_Texture *t, SDL_Rect src, SDL_Rect dst,
               const SpanBlitter::Plane *texels = nullptr, SpanBlitter::Tint tint = {});
  // The surface drawn into straight, and the clip within it, when the renderer would draw there
  // now (its commands so far carried out first).
  bool direct(SpanBlitter::Plane &to, SDL_Rect &clip);
  // A picture drawn unturned blended here as the renderer would blend it; false when left to
  // the renderer.
  bool blendHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                 SDL_FRect dst, Color tint, bool flipX, float angle);
  // The same for a mirrored one, landing at `at`.
  bool mirrorHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                  SDL_Rect at, SpanBlitter::Tint tint, float angle, const SpanBlitter::Plane &to,
                  SDL_Rect clip);

  // A turned one, landing where the renderer would land it.
  bool turnHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                SDL_FRect dst, Color tint, bool flipX, float angle);
  // The texels of part of a picture stretched smoothly to w × h by SDL's own stretch, into
  // stretched_; false when SDL refuses.
  bool stretchInto(const SpanBlitter::Plane &texels, SDL_Rect part, int w, int h);

  SDL_Renderer *renderer_;
  SDL_Surface *direct_ = nullptr;
  std::vector<uint32_t> stretched_; // a stretched picture, before it is blended
  Rotation::Scratch turning_;
  static constexpr size_t kKeptStretchPixels = 1u << 20;
  static constexpr int kMaxTurned = 4096; // larger turned pictures go through SDL
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  std::map<std::tuple<int, int, int>, Slices> slices_;
  long long frame_ = 0;
  SDL_Texture *gradient_ = nullptr;
  int gradientH_ = 0;
  std::vector<Uint32> gradientRows_; // the gradient's texels, ARGB, top to bottom
  Color gradientTop_, gradientBottom_;
};

// 0..1 colour channels to a byte, rounded half away from zero as std::lround rounds, without
// its call into the maths library (a few thousand a frame).
inline Uint8 ToByte(float v) {
  float x = v > 0 ? (v < 1 ? v * 255 : 255.0f) : 0.0f; // NaN too to 0, as lround's cast gives
  int whole = static_cast<int>(x);                     // x is 0..255: the difference below is exact
  return static_cast<Uint8>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

} // namespace plv
