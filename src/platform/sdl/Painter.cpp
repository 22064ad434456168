#include "platform/sdl/Painter.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/sdl/Surfaces.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plv {

namespace {
SDL_Color toSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
SpanBlitter::Tint toTint(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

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
    SpanBlitter::Plane to;
    SDL_Rect clip;
    const bool straight = direct(to, clip);
    int y = in.y, end = in.y + in.h;
    while (y < end) {
      Uint32 c = gradientRows_[static_cast<size_t>(y - dst.y)];
      int run = y + 1;
      while (run < end && gradientRows_[static_cast<size_t>(run - dst.y)] == c)
        ++run;
      Uint8 red = c >> 16 & 0xff, green = c >> 8 & 0xff, blue = c & 0xff, alpha = c >> 24;
      if (straight)
        SpanBlitter::paint(to, clip, {in.x, y, in.w, run - y},
                           SDL_MapRGBA(direct_->format, red, green, blue, alpha));
      else
        opaque({in.x, y, in.w, run - y}, red, green, blue, alpha);
      y = run;
    }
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

bool Painter::direct(SpanBlitter::Plane &to, SDL_Rect &clip) {
  if (!direct_ || SDL_GetRenderTarget(renderer_))
    return false;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  if (view.x != 0 || view.y != 0 || direct_->format->BytesPerPixel != 4)
    return false;
  // What the renderer holds back lands first.
  SDL_RenderFlush(renderer_);
  to = {static_cast<uint32_t *>(direct_->pixels), direct_->pitch / 4, direct_->w, direct_->h};
  clip = clipped_ ? clip_ : SDL_Rect{0, 0, direct_->w, direct_->h};
  return true;
}

void Painter::stretch(SDL_Texture *t, SDL_Rect src, SDL_Rect dst, const SpanBlitter::Plane *texels,
                      SpanBlitter::Tint tint) {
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
  SpanBlitter::Plane to;
  SDL_Rect clip;
  if (texels && direct(to, clip)) {
    // As the renderer would: a stretch reaching past the target is stretched into a surface
    // of its own first and blitted from there at its size, which rounds as an unstretched copy.
    bool stretched = src.w != in.w || src.h != in.h;
    bool inside = in.x >= 0 && in.y >= 0 && in.x + in.w <= to.w && in.y + in.h <= to.h;
    SpanBlitter::Rounding rounding = SpanBlitter::RoundingOf(tint, stretched, inside);
    if (SpanBlitter::agrees(rounding)) {
      SpanBlitter::blend(to, clip, *texels, src, in, tint, rounding);
      return;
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
  // Painted a band of rows at a time: a blurred shadow's slices at a large window's size are a
  // few hundred pixels square, which in floats would be megabytes for the moment.
  Raster r = Raster::band(size, size);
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
  Pixels pixels{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
  constexpr int kBandRows = 32;
  for (int y = 0; y < size; y += kBandRows) {
    r.paintRows(y, std::min(size, y + kBandRows));
    r.paint(shape, Color::White(), soft);
    r.rowsToPixels(pixels);
  }
  s.middle = Clamp01(0.5f - shape(s.corner + 0.5f, s.corner + 0.5f) / soft);
  SDL_Surface *surface = ToSurface(pixels);
  s.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  s.texels = std::move(pixels.argb);
  if (s.texture) {
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
  }
  s.used = frame_;
  s.bytes = static_cast<size_t>(size) * size * 4 * 2; // the texture and its texels
  return slices_[key] = s;
}

void Painter::fill(SDL_Rect r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0)
    return;
  SpanBlitter::Plane to;
  SDL_Rect clip;
  if (c.a < 1 && SpanBlitter::agrees(SpanBlitter::Rounding::Divide) && direct(to, clip)) {
    SpanBlitter::fill(to, clip, r, toTint(c));
    return;
  }
  // Opaque fills need no blending, which in software is most of the cost.
  if (c.a >= 1) {
    opaque(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return;
  }
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderFillRect(renderer_, &r);
}

void Painter::opaque(SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  SpanBlitter::Plane to;
  SDL_Rect clip;
  if (direct(to, clip)) {
    // The pixel SDL would store in this surface's format.
    SpanBlitter::paint(to, clip, r, SDL_MapRGBA(direct_->format, red, green, blue, alpha));
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::drawSlices(const Slices &s, SDL_Rect r, Color c, bool solid, bool hollow) {
  if (!s.texture || r.w <= 0 || r.h <= 0)
    return;
  SDL_SetTextureColorMod(s.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(s.texture, ToByte(c.a));
  const SpanBlitter::Plane texels = s.plane();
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
        stretch(s.texture, src, dst, &texels, toTint(c));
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

bool Painter::blendHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                        SDL_FRect dst, Color tint, bool flipX, float angle) {
  SDL_Rect part = src ? *src : SDL_Rect{0, 0, texels.w, texels.h};
  SDL_Rect at = landed(dst);
  SpanBlitter::Tint how = toTint(tint);
  // Stretched or not, the renderer blends the texels at the size they land at.
  SpanBlitter::Rounding rounding = SpanBlitter::RoundingOf(how, false, true);
  SpanBlitter::Plane to;
  SDL_Rect clip;
  if (at.w <= 0 || at.h <= 0 || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 ||
      part.x + part.w > texels.w || part.y + part.h > texels.h || !SpanBlitter::agrees(rounding) ||
      !direct(to, clip))
    return false;
  if (flipX)
    return mirrorHere(t, texels, src, at, how, angle, to, clip);
  if (part.w == at.w && part.h == at.h) {
    SpanBlitter::blend(to, clip, texels, part, at, how, rounding);
    return true;
  }
  // Stretched, the renderer smooths the whole part to the size it lands at, then blends that,
  // except where a clip cuts it inside the target (it then resamples the part left from a
  // rounded texel; the executor hands such a picture over as a cut copy at its size).
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SDL_Rect target{0, 0, to.w, to.h}, within;
  bool inside = SDL_IntersectRect(&at, &target, &within) && SDL_RectEquals(&within, &at);
  bool cut =
      clipped_ && (!SDL_IntersectRect(&at, &clip_, &within) || !SDL_RectEquals(&within, &at));
  if (SDL_GetTextureScaleMode(t, &mode) != 0 || mode != SDL_ScaleModeLinear || (inside && cut) ||
      at.w > 0xffff || at.h > 0xffff)
    return false;
  // The same stretch the renderer makes (SDL's own), into pixels kept for the next.
  bool made = stretchInto(texels, part, at.w, at.h);
  if (made) {
    SpanBlitter::Plane smooth{stretched_.data(), at.w, at.w, at.h};
    SpanBlitter::blend(to, clip, smooth, {0, 0, at.w, at.h}, at, how, rounding);
  }
  // A picture zoomed far past the window leaves no lasting memory behind.
  if (stretched_.size() > kKeptStretchPixels)
    std::vector<uint32_t>().swap(stretched_);
  return made;
}

bool Painter::mirrorHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                         SDL_Rect at, SpanBlitter::Tint tint, float angle,
                         const SpanBlitter::Plane &to, SDL_Rect clip) {
  // The renderer mirrors a whole, smoothly scaled picture that is not turned at all as the
  // texels stretched (SDL's own stretch) to the size it lands at, mirrored, then blended at
  // that size.
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  bool whole = !src || (src->x == 0 && src->y == 0 && src->w == texels.w && src->h == texels.h);
  if (angle != 0 || !whole || SDL_GetTextureScaleMode(t, &mode) != 0 ||
      mode != SDL_ScaleModeLinear || at.w > 0xffff || at.h > 0xffff)
    return false;
  stretched_.resize(static_cast<size_t>(at.w) * at.h);
  if (at.w == texels.w && at.h == texels.h) {
    for (int y = 0; y < at.h; ++y) {
      const uint32_t *row = texels.pixels + static_cast<size_t>(y) * texels.pitch;
      std::reverse_copy(row, row + at.w, stretched_.begin() + static_cast<ptrdiff_t>(y) * at.w);
    }
  } else {
    if (!stretchInto(texels, {0, 0, texels.w, texels.h}, at.w, at.h))
      return false;
    for (int y = 0; y < at.h; ++y) {
      auto row = stretched_.begin() + static_cast<ptrdiff_t>(y) * at.w;
      std::reverse(row, row + at.w);
    }
  }
  SpanBlitter::Plane mirrored{stretched_.data(), at.w, at.w, at.h};
  SpanBlitter::blend(to, clip, mirrored, {0, 0, at.w, at.h}, at, tint,
                     SpanBlitter::RoundingOf(tint, false, true));
  if (stretched_.size() > kKeptStretchPixels)
    std::vector<uint32_t>().swap(stretched_);
  return true;
}

void Painter::picture(SDL_Texture *t, const SDL_Rect *src, SDL_FRect dst, float angle, bool flipX,
                      Color tint, bool opaque, bool snap, const SpanBlitter::Plane *texels) {
  if (!t || dst.w <= 0 || dst.h <= 0 || tint.a <= 0)
    return;
  bool turned = std::fabs(angle) >= 0.01f;
  bool blended = !(opaque && !turned && tint.a >= 1);
  SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  if (snap && !src)
    dst = snapped(dst, tw, th);
  if (texels && blended && !turned && blendHere(t, *texels, src, dst, tint, flipX, angle))
    return;
  if (texels && turned && turnHere(t, *texels, src, dst, tint, flipX, angle))
    return;
  if (!turned && !flipX)
    SDL_RenderCopyF(renderer_, t, src, &dst);
  else
    SDL_RenderCopyExF(renderer_, t, src, &dst, angle, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

bool Painter::stretchInto(const SpanBlitter::Plane &texels, SDL_Rect part, int w, int h) {
  stretched_.resize(static_cast<size_t>(w) * h);
  SDL_Surface *from = SDL_CreateRGBSurfaceWithFormatFrom(
      texels.pixels, texels.w, texels.h, 32, texels.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface *into = SDL_CreateRGBSurfaceWithFormatFrom(stretched_.data(), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  bool made = from && into && SDL_SoftStretchLinear(from, &part, into, nullptr) == 0;
  SDL_FreeSurface(from);
  SDL_FreeSurface(into);
  return made;
}

bool Painter::turnHere(SDL_Texture *t, const SpanBlitter::Plane &texels, const SDL_Rect *src,
                       SDL_FRect dst, Color tint, bool flipX, float angle) {
  // The renderer lands the picture on each figure cut to a whole pixel, and turns it about the
  // centre of the place it was given.
  SDL_Rect part = src ? *src : SDL_Rect{0, 0, texels.w, texels.h};
  SDL_Rect at = landed(dst);
  SpanBlitter::Tint how = toTint(tint);
  // The turned surface is blitted at its size.
  SpanBlitter::Rounding rounding = SpanBlitter::RoundingOf(how, false, true);
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  SpanBlitter::Plane to;
  SDL_Rect clip;
  // Within kMaxTurned a side, the turn's 16.16 steps along a row stay inside an int.
  if (at.w <= 0 || at.h <= 0 || at.w > kMaxTurned || at.h > kMaxTurned || part.w <= 0 ||
      part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > texels.w ||
      part.y + part.h > texels.h || SDL_GetTextureScaleMode(t, &mode) != 0 ||
      mode != SDL_ScaleModeLinear || !SpanBlitter::agrees(rounding))
    return false;
  Rotation::Turn turn = Rotation::Of(at, {dst.w / 2.0f, dst.h / 2.0f}, angle);
  if (!turn.ok || !direct(to, clip))
    return false;
  SDL_Rect reach;
  if (!SDL_IntersectRect(&turn.box, &clip, &reach))
    return true; // nothing of it inside the clip
  // A part, or another size: first cut and stretched to the place's size (SDL's own stretch).
  SpanBlitter::Plane from{texels.pixels + static_cast<size_t>(part.y) * texels.pitch + part.x,
                          texels.pitch, part.w, part.h};
  if (part.w != at.w || part.h != at.h) {
    if (!stretchInto(texels, part, at.w, at.h))
      return false;
    from = {stretched_.data(), at.w, at.w, at.h};
  }
  Rotation::blend(to, clip, from, turn, flipX, how, rounding, turning_);
  if (stretched_.size() > kKeptStretchPixels)
    std::vector<uint32_t>().swap(stretched_);
  return true;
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
  const long long ended = frame_++;
  // Beyond the budget, the slices this frame did not use go, least lately used first.
  size_t idle = 0;
  for (const auto &[key, s] : slices_)
    idle += s.used == ended ? 0 : s.bytes;
  while (idle > kIdleSliceBytes) {
    auto oldest = slices_.end();
    for (auto it = slices_.begin(); it != slices_.end(); ++it)
      if (it->second.used != ended &&
          (oldest == slices_.end() || it->second.used < oldest->second.used))
        oldest = it;
    idle -= oldest->second.bytes;
    SDL_DestroyTexture(oldest->second.texture);
    slices_.erase(oldest);
  }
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
