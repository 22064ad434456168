#include "platform/sdl/Rotation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plv::Rotation {

Turn Of(SDL_Rect place, SDL_FPoint centre, double angle) {
  Turn t;
  // A whole number of quarter turns takes another way through SDL.
  if (place.w <= 0 || place.h <= 0 || !std::isfinite(angle) || std::fabs(angle) > 1e6 ||
      static_cast<int>(angle / 90) == angle / 90)
    return t;
  const double radians = angle * (std::numbers::pi / 180.0);
  const double sin = std::sin(radians), cos = std::cos(radians);
  // The box round the outer texels' centres, turned.
  const double cx = centre.x, cy = centre.y;
  const double xs[2] = {0.5 - cx, place.w - 0.5 - cx}, ys[2] = {0.5 - cy, place.h - 0.5 - cy};
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (double x : xs)
    for (double y : ys) {
      const double tx = x * cos - y * sin, ty = x * sin + y * cos;
      minX = std::min(minX, tx), maxX = std::max(maxX, tx);
      minY = std::min(minY, ty), maxY = std::max(maxY, ty);
    }
  const int x0 = static_cast<int>(std::floor(cx + minX)),
            x1 = static_cast<int>(std::ceil(cx + maxX));
  const int y0 = static_cast<int>(std::floor(cy + minY)),
            y1 = static_cast<int>(std::ceil(cy + maxY));
  if (x1 <= x0 || y1 <= y0)
    return t;
  t.ok = true;
  t.box = {place.x + x0, place.y + y0, x1 - x0, y1 - y0};
  t.w = place.w, t.h = place.h;
  // Turned back: clockwise on screen is the other way round in the picture.
  t.cos16 = static_cast<int>(cos * 65536.0);
  t.sin16 = static_cast<int>(-sin * 65536.0);
  t.centreX16 = static_cast<int>(cx * 65536.0);
  t.centreY16 = static_cast<int>(cy * 65536.0);
  t.centreX = cx, t.centreY = cy;
  t.boxX = x0, t.boxY = y0;
  return t;
}

namespace {

// Between a and b by `f` of 65536, as SDL weighs a channel (rounded towards the lower value).
inline int between(int a, int b, int f) { return a + (((b - a) * f) >> 16); }

// The four texels c00 c01 / c10 c11 weighted by ex across and ey down, channel by channel.
inline uint32_t sample(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    const int top = between(c00 >> k & 255, c01 >> k & 255, ex);
    const int bottom = between(c10 >> k & 255, c11 >> k & 255, ex);
    out |= static_cast<uint32_t>(between(top, bottom, ey) & 255) << k;
  }
  return out;
}

} // namespace

void blend(SpanBlitter::Plane to, SDL_Rect clip, const SpanBlitter::Plane &from, const Turn &turn,
           bool flipX, SpanBlitter::Tint tint, SpanBlitter::Rounding rounding,
           std::vector<uint32_t> &row) {
  if (!turn.ok || turn.w < 2 || turn.h < 2)
    return; // no pixel has four texels inside the picture
  SDL_Rect whole{0, 0, to.w, to.h}, c, in;
  if (!SDL_IntersectRect(&clip, &whole, &c) || !SDL_IntersectRect(&turn.box, &c, &in))
    return;
  row.resize(static_cast<size_t>(in.w));
  constexpr int kHalf = 1 << 15;
  const int skip = in.x - turn.box.x, last = turn.w - 1;
  const uint32_t kAlpha = 0xff000000u;
  for (int y = in.y; y < in.y + in.h; ++y) {
    // SDL works out where each row's first pixel samples in doubles, then steps in 16.16.
    const double sx = turn.boxX + 0.5 - turn.centreX;
    const double sy = turn.boxY + (y - turn.box.y) + 0.5 - turn.centreY;
    int u = static_cast<int>((turn.cos16 * sx - turn.sin16 * sy) + turn.centreX16 - kHalf);
    int v = static_cast<int>((turn.sin16 * sx + turn.cos16 * sy) + turn.centreY16 - kHalf);
    u += skip * turn.cos16;
    v += skip * turn.sin16;
    int first = in.w, end = 0;
    for (int i = 0; i < in.w; ++i, u += turn.cos16, v += turn.sin16) {
      int dx = u >> 16;
      const int dy = v >> 16;
      if (flipX)
        dx = last - dx;
      if (dx < 0 || dy < 0 || dx >= last || dy >= turn.h - 1) {
        row[static_cast<size_t>(i)] = 0;
        continue;
      }
      const uint32_t *p = from.pixels + static_cast<size_t>(dy) * from.pitch + dx;
      uint32_t c00 = p[0], c01 = p[1], c10 = p[from.pitch], c11 = p[from.pitch + 1];
      if (((c00 | c01 | c10 | c11) & kAlpha) == 0) {
        row[static_cast<size_t>(i)] = 0; // clear whatever its colour: the blend skips it
        continue;
      }
      if (flipX)
        std::swap(c00, c01), std::swap(c10, c11);
      row[static_cast<size_t>(i)] = sample(c00, c01, c10, c11, u & 0xffff, v & 0xffff);
      first = std::min(first, i);
      end = i + 1;
    }
    if (first >= end)
      continue;
    SpanBlitter::Plane texels{row.data() + first, end - first, end - first, 1};
    SpanBlitter::blend(to, in, texels, {0, 0, end - first, 1}, {in.x + first, y, end - first, 1},
                       tint, rounding);
  }
}

} // namespace plv::Rotation
