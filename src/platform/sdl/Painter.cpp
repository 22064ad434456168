#include "platform/sdl/Painter.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/sdl/Surfaces.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plv {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

namespace {
SDL_Color toSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Snaps to whole pixels so the slices meet without gaps or overlaps.
SDL_Rect snap(SDL_FRect r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A corner no bigger than half the shorter side, in whole pixels: two corners rounded up on
// an odd side would overlap by a pixel, and a see-through fill shows that seam.
int cornerFor(SDL_Rect r, float radius) {
  return std::min(static_cast<int>(std::lround(std::max(radius, 0.0f))), std::min(r.w, r.h) / 2);
}
} // namespace

Painter::Painter(SDL_Renderer *renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  for (auto &[key, s] : slices_)
    SDL_DestroyTexture(s.texture);
  if (gradient_)
    SDL_DestroyTexture(gradient_);
}

void Painter::clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
  SDL_RenderClear(renderer_);
}

void Painter::gradient(SDL_FRect r, Color top, Color bottom) {
  // One pixel wide and as tall as drawn, stretched sideways: cheap even in software.
  int h = std::max(1, static_cast<int>(std::lround(r.h)));
  if (!gradient_ || gradientH_ != h || !(gradientTop_ == top) || !(gradientBottom_ == bottom)) {
    if (gradient_)
      SDL_DestroyTexture(gradient_);
    gradient_ = nullptr;
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 1, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
      return;
    gradientRows_.assign(static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
      float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0;
      Color c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t),
              Lerp(top.a, bottom.a, t)};
      gradientRows_[static_cast<size_t>(y)] =
          reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch)[0] =
              (Uint32{ToByte(c.a)} << 24) | (Uint32{ToByte(c.r)} << 16) |
              (Uint32{ToByte(c.g)} << 8) | ToByte(c.b);
    }
    gradient_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!gradient_)
      return;
    SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gradient_, SDL_ScaleModeNearest);
    gradientH_ = h;
    gradientTop_ = top;
    gradientBottom_ = bottom;
  }
  SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
               static_cast<int>(std::lround(r.w)), h};
  if (top.a >= 1 && bottom.a >= 1) {
    // Opaque: each run of rows of one colour is a plain fill, the texels the stretch would
    // copy, without resampling the column for every pixel (the backdrop under every repaint).
    SDL_Rect in = dst;
    if (clipped_ && !SDL_IntersectRect(&dst, &clip_, &in))
      return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int y = in.y, end = in.y + in.h;
    while (y < end) {
      Uint32 c = gradientRows_[static_cast<size_t>(y - dst.y)];
      int run = y + 1;
      while (run < end && gradientRows_[static_cast<size_t>(run - dst.y)] == c)
        ++run;
      SDL_SetRenderDrawColor(renderer_, c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff, c >> 24);
      SDL_Rect band{in.x, y, in.w, run - y};
      SDL_RenderFillRect(renderer_, &band);
      y = run;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_BLEND);
  stretch(gradient_, {0, 0, 1, h}, dst);
}

void Painter::clip(const SDL_Rect *r) {
  clipped_ = r != nullptr;
  if (r)
    clip_ = *r;
  SDL_RenderSetClipRect(renderer_, r);
}

void Painter::stretch(SDL_Texture *t, SDL_Rect src, SDL_Rect dst) {
  SDL_Rect in = dst;
  if (clipped_ && !(src.w == dst.w && src.h == dst.h)) {
    if (!SDL_IntersectRect(&dst, &clip_, &in))
      return;
    if (src.w == dst.w) {
      src.x += in.x - dst.x;
      src.w = in.w;
    }
    if (src.h == dst.h) {
      src.y += in.y - dst.y;
      src.h = in.h;
    }
  }
  SDL_RenderCopy(renderer_, t, &src, &in);
}

const Painter::Slices &Painter::slices(int radius, int thickness, int blur) {
  auto key = std::make_tuple(radius, thickness, blur);
  auto it = slices_.find(key);
  if (it != slices_.end()) {
    it->second.used = frame_;
    return it->second;
  }
  Slices s;
  s.corner = radius + blur;
  int size = 2 * s.corner + 1;
  Raster r(size, size);
  float b = static_cast<float>(blur);
  Raster::Distance shape =
      Raster::roundRect(b, b, size - 2 * b, size - 2 * b, static_cast<float>(radius));
  if (thickness > 0) {
    // Inside edge of the outline: the same shape, `thickness` smaller.
    float t = static_cast<float>(thickness);
    Raster::Distance inner = Raster::roundRect(b + t, b + t, size - 2 * (b + t), size - 2 * (b + t),
                                               std::max(0.0f, radius - t));
    shape = Raster::intersect(shape, [inner](float x, float y) { return -inner(x, y); });
  }
  float soft = blur > 0 ? 2.0f * b : 1.0f;
  r.paint(shape, Color::White(), soft);
  s.middle = Clamp01(0.5f - shape(s.corner + 0.5f, s.corner + 0.5f) / soft);
  SDL_Surface *surface = ToSurface(r.toPixels());
  s.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (s.texture) {
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
  }
  s.used = frame_;
  return slices_[key] = s;
}

void Painter::fill(SDL_Rect r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0)
    return;
  // Opaque fills need no blending, which in software is most of the cost.
  SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::drawSlices(const Slices &s, SDL_Rect r, Color c, bool solid, bool hollow) {
  if (!s.texture || r.w <= 0 || r.h <= 0)
    return;
  SDL_SetTextureColorMod(s.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(s.texture, ToByte(c.a));
  const int k = s.corner;
  const int cols[3][2] = {{0, k}, {k, 1}, {k + 1, k}}; // source x (or y), w (or h)
  const int dx[3][2] = {{r.x, k}, {r.x + k, r.w - 2 * k}, {r.x + r.w - k, k}};
  const int dy[3][2] = {{r.y, k}, {r.y + k, r.h - 2 * k}, {r.y + r.h - k, k}};
  if (solid) {
    // Only the corners need the texture; the cross between them is plain colour.
    fill({r.x + k, r.y, r.w - 2 * k, r.h}, c);
    fill({r.x, r.y + k, k, r.h - 2 * k}, c);
    fill({r.x + r.w - k, r.y + k, k, r.h - 2 * k}, c);
  } else if (!hollow)
    fill({r.x + k, r.y + k, r.w - 2 * k, r.h - 2 * k}, {c.r, c.g, c.b, c.a * s.middle});
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if ((solid && (row == 1 || col == 1)) || (row == 1 && col == 1))
        continue;
      SDL_Rect src{cols[col][0], cols[row][0], cols[col][1], cols[row][1]};
      SDL_Rect dst{dx[col][0], dy[row][0], dx[col][1], dy[row][1]};
      if (dst.w > 0 && dst.h > 0)
        stretch(s.texture, src, dst);
    }
}

void Painter::roundRect(SDL_FRect f, float radius, Color c) {
  SDL_Rect r = snap(f);
  if (r.w <= 0 || r.h <= 0 || c.a <= 0)
    return;
  int rad = cornerFor(r, radius);
  if (rad < 1) {
    fill(r, c);
    return;
  }
  drawSlices(slices(rad, 0, 0), r, c, true, false);
}

void Painter::outline(SDL_FRect f, float radius, float thickness, Color c) {
  SDL_Rect r = snap(f);
  if (r.w <= 0 || r.h <= 0 || c.a <= 0)
    return;
  int t = std::max(1, static_cast<int>(std::lround(thickness)));
  int rad = cornerFor(r, radius);
  rad = std::max(rad, t);
  drawSlices(slices(rad, t, 0), r, c, false, true);
}

void Painter::shadow(SDL_FRect f, float radius, float blur, Color c) {
  int b = std::max(1, static_cast<int>(std::lround(blur)));
  SDL_Rect r = snap(f);
  if (r.w <= 0 || r.h <= 0 || c.a <= 0)
    return;
  int rad = cornerFor(r, radius);
  r = {r.x - b, r.y - b, r.w + 2 * b, r.h + 2 * b};
  drawSlices(slices(rad, 0, b), r, c, false, false);
}

void Painter::picture(SDL_Texture *t, const SDL_Rect *src, SDL_FRect dst, float angle, bool flipX,
                      Color tint, bool opaque, bool snap) {
  if (!t || dst.w <= 0 || dst.h <= 0 || tint.a <= 0)
    return;
  bool turned = std::fabs(angle) >= 0.01f;
  SDL_SetTextureBlendMode(t, opaque && !turned && tint.a >= 1 ? SDL_BLENDMODE_NONE
                                                              : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  if (snap && !src && std::fabs(dst.w - tw) <= 1 && std::fabs(dst.h - th) <= 1) {
    // Made for this size: land on whole pixels so it is copied, not resampled.
    dst = {std::round(dst.x + (dst.w - tw) * 0.5f), std::round(dst.y + (dst.h - th) * 0.5f),
           static_cast<float>(tw), static_cast<float>(th)};
  }
  if (!turned && !flipX)
    SDL_RenderCopyF(renderer_, t, src, &dst);
  else
    SDL_RenderCopyExF(renderer_, t, src, &dst, angle, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::pie(SDL_Texture *t, SDL_FRect r, float amount, Color c) {
  amount = Clamp01(amount);
  if (amount <= 0 || r.w <= 0 || r.h <= 0)
    return;
  SDL_Color col = toSdl(c);
  const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  v.push_back({{cx, cy}, col, {0.5f, 0.5f}});
  for (int i = 0; i <= steps; ++i) {
    float a = 2 * kPi * amount * static_cast<float>(i) / steps;
    // Out to the rectangle's edge along this angle, so a square picture fills its corners.
    float dx = std::sin(a), dy = -std::cos(a);
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    float u = 0.5f + dx * k, w = 0.5f + dy * k;
    v.push_back({{r.x + u * r.w, r.y + w * r.h}, col, {u, w}});
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Painter::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0)
    return;
  for (auto it = slices_.begin(); it != slices_.end();) {
    if (frame_ - it->second.used > 600) {
      SDL_DestroyTexture(it->second.texture);
      it = slices_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
