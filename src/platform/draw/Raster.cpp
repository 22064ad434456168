#include "platform/draw/Raster.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace plv {

Raster::Raster(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), r1_(h_),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0.0f) {}

Raster::Raster(int width, int height, int rows)
    : w_(std::max(1, width)), h_(std::max(1, height)), r1_(std::clamp(rows, 0, h_)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(r1_) * 4, 0.0f) {}

Raster Raster::band(int width, int height) { return Raster(width, height, 0); }

void Raster::paintRows(int y0, int y1) {
  r0_ = std::clamp(y0, 0, h_);
  r1_ = std::clamp(y1, r0_, h_);
  // Only the band is kept, empty: each operation paints the band's pixels afresh. The memory
  // stays for the next band, which then costs no fresh pages.
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(r1_ - r0_) * 4, 0.0f);
}

void Raster::over(int i, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0)
    return;
  float *p = &px_[static_cast<size_t>(i) * 4];
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

void Raster::paint(const Distance &shape, Color c, float soft) {
  for (int y = r0_; y < r1_; ++y)
    for (int x = 0; x < w_; ++x)
      over(at(x, y), c, coverageOf(shape(x + 0.5f, y + 0.5f), soft));
}

void Raster::paintInside(const Distance &shape, Color c, float soft) {
  for (int y = r0_; y < r1_; ++y)
    for (int x = 0; x < w_; ++x) {
      float cov = coverageOf(shape(x + 0.5f, y + 0.5f), soft);
      if (cov <= 0)
        continue;
      float *p = &px_[static_cast<size_t>(at(x, y)) * 4];
      float keep = p[3];
      over(at(x, y), c, cov);
      // Same coverage as before, new colour: scale the premultiplied colour back.
      if (p[3] > 0) {
        float k = keep / p[3];
        for (int j = 0; j < 4; ++j)
          p[j] *= k;
      }
    }
}

void Raster::mask(const Distance &shape) {
  for (int y = r0_; y < r1_; ++y)
    for (int x = 0; x < w_; ++x) {
      float cov = coverageOf(shape(x + 0.5f, y + 0.5f), 1.0f);
      float *p = &px_[static_cast<size_t>(at(x, y)) * 4];
      for (int j = 0; j < 4; ++j)
        p[j] *= cov;
    }
}

Raster::Box Raster::around(float x0, float y0, float x1, float y1, float pad) const {
  // A pixel's centre is at +0.5; one more pixel each way keeps rounding on the safe side.
  auto lo = [](float v, int most) {
    return std::clamp(static_cast<int>(std::floor(v)) - 1, 0, most);
  };
  auto hi = [](float v, int most) {
    return std::clamp(static_cast<int>(std::ceil(v)) + 1, 0, most);
  };
  return {lo(x0 - pad, w_), lo(y0 - pad, h_), hi(x1 + pad, w_), hi(y1 + pad, h_)};
}

Raster::Box Raster::around(const Vec2 *points, size_t n, float pad) const {
  if (n == 0)
    return {};
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
  }
  return around(x0, y0, x1, y1, pad);
}

void Raster::paintConvex(const Vec2 *pts, size_t n, Color c) {
  Box box = around(pts, n, 0.5f);
  const float reach = 1.5f; // an edge's half pixel of coverage, and a pixel to spare
  for (int y = std::max(box.y0, r0_); y < std::min(box.y1, r1_); ++y) {
    // What of the outline lies within reach of this row; the shape's nearest point to any
    // pixel it covers lies in that band, between its leftmost and rightmost x.
    float lo = y + 0.5f - reach, hi = y + 0.5f + reach, x0 = 1e9f, x1 = -1e9f;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vec2 a = pts[j], b = pts[i];
      // Each point once (as an edge's end), and where the edge crosses the band's rims.
      if (b.y >= lo && b.y <= hi)
        x0 = std::min(x0, b.x), x1 = std::max(x1, b.x);
      for (float yy : {lo, hi})
        if ((a.y - yy) * (b.y - yy) < 0) {
          float x = a.x + (yy - a.y) / (b.y - a.y) * (b.x - a.x);
          x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    }
    if (x0 > x1)
      continue;
    int from = std::max(box.x0, static_cast<int>(std::floor(x0 - reach)));
    int to = std::min(box.x1, static_cast<int>(std::ceil(x1 + reach)) + 1);
    for (int x = from; x < to; ++x)
      over(at(x, y), c, coverageOf(polygonDistance(pts, n, x + 0.5f, y + 0.5f), 1.0f));
  }
}

void Raster::fade(float alpha) {
  for (float &v : px_)
    v *= alpha;
}

void Raster::blit(const Pixels &pixels, float x, float y, Color tint) {
  int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  for (int sy = 0; sy < pixels.h; ++sy) {
    int ty = oy + sy;
    if (ty < r0_ || ty >= r1_)
      continue;
    const uint32_t *row = pixels.argb.data() + static_cast<size_t>(sy) * pixels.w;
    for (int sx = 0; sx < pixels.w; ++sx) {
      int tx = ox + sx;
      if (tx < 0 || tx >= w_)
        continue;
      uint32_t v = row[sx];
      Color c{((v >> 16) & 0xff) / 255.0f * tint.r, ((v >> 8) & 0xff) / 255.0f * tint.g,
              (v & 0xff) / 255.0f * tint.b, tint.a};
      over(at(tx, ty), c, ((v >> 24) & 0xff) / 255.0f);
    }
  }
}

Pixels Raster::toPixels() const {
  Pixels out{w_, h_, std::vector<uint32_t>(static_cast<size_t>(w_) * h_)};
  convert(out, 0, h_);
  return out;
}

void Raster::rowsToPixels(Pixels &into) const { convert(into, r0_, r1_); }

void Raster::convert(Pixels &out, int y0, int y1) const {
  // Rounds half away from zero as std::lround does for v >= 0, without a library call: a
  // float plus one half is exact in double.
  auto byte = [](float v) { return static_cast<uint32_t>(static_cast<double>(v * 255) + 0.5); };
  for (int y = y0; y < y1; ++y) {
    uint32_t *row = out.argb.data() + static_cast<size_t>(y) * w_;
    if (y < r0_ || y >= r1_) { // not kept: never painted
      std::fill(row, row + w_, 0u);
      continue;
    }
    for (int x = 0; x < w_; ++x) {
      const float *p = &px_[static_cast<size_t>(at(x, y)) * 4];
      float a = Clamp01(p[3]);
      if (a <= 0) {
        row[x] = 0;
        continue;
      }
      if (a == 1) { // opaque, most of a picture: a division by one changes nothing
        row[x] = 0xff000000u | (byte(Clamp01(p[0])) << 16) | (byte(Clamp01(p[1])) << 8) |
                 byte(Clamp01(p[2]));
        continue;
      }
      auto channel = [a, &byte](float v) { return byte(Clamp01(v / a)); };
      row[x] = (byte(a) << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
    }
  }
}

namespace {
// A byte as the blend reads it.
const std::array<float, 256> &unitBytes() {
  static const auto unit = [] {
    std::array<float, 256> u{};
    for (int i = 0; i < 256; ++i)
      u[i] = i / 255.0f;
    return u;
  }();
  return unit;
}
} // namespace

Raster Raster::fromPixels(const Pixels &pixels) {
  // What blit() leaves on an empty raster, untinted: each pixel's colour times its alpha (over
  // nothing, the blend adds exactly zero), without the blend's sums.
  Raster r(pixels.w, pixels.h);
  const std::array<float, 256> &unit = unitBytes();
  const int w = std::min(pixels.w, r.w_), h = std::min(pixels.h, r.h_);
  for (int y = 0; y < h; ++y) {
    const uint32_t *row = pixels.argb.data() + static_cast<size_t>(y) * pixels.w;
    float *out = &r.px_[static_cast<size_t>(y) * r.w_ * 4];
    for (int x = 0; x < w; ++x, out += 4) {
      const uint32_t v = row[x];
      const float a = unit[v >> 24];
      if (a <= 0)
        continue;
      out[0] = unit[(v >> 16) & 0xff] * a;
      out[1] = unit[(v >> 8) & 0xff] * a;
      out[2] = unit[v & 0xff] * a;
      out[3] = a;
    }
  }
  return r;
}

void Raster::roundCorners(uint32_t *pixels, int w, int h, int pitch, float radius) {
  if (w <= 0 || h <= 0)
    return;
  const std::array<float, 256> &unit = unitBytes();
  auto byte = [](float v) { return static_cast<uint32_t>(static_cast<double>(v * 255) + 0.5); };
  // One pixel as fromPixels takes it in, mask scales it and convert gives it back.
  auto through = [&](uint32_t v, float cov) -> uint32_t {
    const float a = unit[v >> 24];
    if (a <= 0)
      return 0;
    float p[4] = {unit[(v >> 16) & 0xff] * a, unit[(v >> 8) & 0xff] * a, unit[v & 0xff] * a, a};
    for (float &c : p)
      c *= cov;
    const float k = Clamp01(p[3]);
    if (k <= 0)
      return 0;
    if (k == 1)
      return 0xff000000u | (byte(Clamp01(p[0])) << 16) | (byte(Clamp01(p[1])) << 8) |
             byte(Clamp01(p[2]));
    auto channel = [k, &byte](float c) { return byte(Clamp01(c / k)); };
    return (byte(k) << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
  };
  // An opaque pixel fully covered comes back as it was, when every byte does.
  static const bool opaqueKept = [&] {
    for (uint32_t c = 0; c < 256; ++c)
      if (through(0xff000000u | c << 16 | c << 8 | c, 1.0f) != (0xff000000u | c << 16 | c << 8 | c))
        return false;
    return true;
  }();
  const RoundRect shape(0, 0, static_cast<float>(w), static_cast<float>(h), radius);
  // Inside both the rows' and the columns' inner runs, max(qx, qy) - r is one of qx - r and
  // qy - r, each at most -0.5: the coverage is exactly 1 there.
  std::vector<float> qx(static_cast<size_t>(w));
  std::vector<char> innerX(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    qx[x] = shape.qx(x + 0.5f);
    innerX[x] = qx[x] <= 0 && qx[x] - shape.r <= -0.5f;
  }
  for (int y = 0; y < h; ++y) {
    uint32_t *row = pixels + static_cast<size_t>(y) * pitch;
    const float qy = shape.qy(y + 0.5f);
    const bool innerY = qy <= 0 && qy - shape.r <= -0.5f;
    for (int x = 0; x < w; ++x) {
      const uint32_t v = row[x];
      if (innerY && innerX[x]) {
        if ((v >> 24) != 0xff || !opaqueKept)
          row[x] = through(v, 1.0f);
        continue;
      }
      row[x] = through(v, coverageOf(shape.distance(qx[x], qy), 1.0f));
    }
  }
}

// Distances -------------------------------------------------------------------------------

Raster::Distance Raster::roundRect(float x, float y, float w, float h, float radius) {
  return [shape = RoundRect(x, y, w, h, radius)](float px, float py) { return shape(px, py); };
}

Raster::Distance Raster::circle(float cx, float cy, float r) {
  return [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; };
}

Raster::Distance Raster::ring(float cx, float cy, float r, float thickness) {
  return [=](float px, float py) {
    return std::fabs(std::hypot(px - cx, py - cy) - r) - thickness * 0.5f;
  };
}

float Raster::capsuleDistance(Vec2 a, Vec2 b, float thickness, float px, float py) {
  Vec2 pa{px - a.x, py - a.y}, ba = b - a;
  float len2 = ba.x * ba.x + ba.y * ba.y;
  float t = len2 > 0 ? Clamp01((pa.x * ba.x + pa.y * ba.y) / len2) : 0;
  float dx = pa.x - ba.x * t, dy = pa.y - ba.y * t;
  return std::sqrt(dx * dx + dy * dy) - thickness * 0.5f;
}

Raster::Distance Raster::capsule(Vec2 a, Vec2 b, float thickness) {
  return [=](float px, float py) { return capsuleDistance(a, b, thickness, px, py); };
}

float Raster::polygonDistance(const Vec2 *pts, size_t n, float px, float py) {
  // The nearest edge by squared distance; one square root at the end.
  float best = 1e18f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = pts[j], b = pts[i];
    Vec2 e = b - a, w{px - a.x, py - a.y};
    float len2 = e.x * e.x + e.y * e.y;
    float t = len2 > 0 ? Clamp01((w.x * e.x + w.y * e.y) / len2) : 0;
    float dx = w.x - e.x * t, dy = w.y - e.y * t;
    best = std::min(best, dx * dx + dy * dy);
    if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x))
      inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

Raster::Distance Raster::polygon(std::vector<Vec2> pts) {
  return [pts = std::move(pts)](float px, float py) {
    return polygonDistance(pts.data(), pts.size(), px, py);
  };
}

Raster::Distance Raster::arc(float cx, float cy, float r, float thickness, float a0, float a1) {
  return [=](float px, float py) {
    float dx = px - cx, dy = py - cy;
    // Clockwise from 12 o'clock, with y down.
    float a = std::atan2(dx, -dy);
    if (a < a0)
      a += 2 * kPi;
    if (a >= a0 && a <= a1)
      return std::fabs(std::hypot(dx, dy) - r) - thickness * 0.5f;
    float e0x = cx + r * std::sin(a0), e0y = cy - r * std::cos(a0);
    float e1x = cx + r * std::sin(a1), e1y = cy - r * std::cos(a1);
    return std::min(std::hypot(px - e0x, py - e0y), std::hypot(px - e1x, py - e1y)) -
           thickness * 0.5f;
  };
}

Raster::Distance Raster::unite(Distance a, Distance b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Raster::Distance Raster::intersect(Distance a, Distance b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Raster::Distance Raster::grow(Distance a, float by) {
  return [a = std::move(a), by](float x, float y) { return a(x, y) - by; };
}

} // namespace plv
