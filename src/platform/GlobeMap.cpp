#include "platform/GlobeMap.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace plv {

namespace {

// The globe model's orientation: takes a point of the map frame (x toward longitude 0,
// y toward longitude 90 W, z toward the north pole) into the globe's own axes. Fitted to
// the orientation table, so that each row faces its country (Albania, the home scene's,
// within a degree).
const Quat kModel = Quat{-0.6963382f, 0.0848343f, 0.1971380f, 0.6848743f}.normalized();

// atan2 to about 1e-5 radians, several times quicker than the library's.
inline float fastAtan2(float y, float x) {
  float ax = std::fabs(x), ay = std::fabs(y);
  float hi = ax > ay ? ax : ay, lo = ax > ay ? ay : ax;
  if (hi == 0)
    return 0;
  float a = lo / hi, s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  if (ay > ax)
    r = 1.57079637f - r;
  if (x < 0)
    r = 3.14159274f - r;
  return y < 0 ? -r : r;
}

// acos from a table: the angle from the north pole of a point whose z is `z`.
class PolarTable {
public:
  static constexpr int kSize = 4096;
  PolarTable() {
    for (int i = 0; i <= kSize; ++i)
      angle_[i] = std::acos(Clamp(-1 + 2.0f * i / kSize, -1.0f, 1.0f));
  }
  float operator()(float z) const {
    float f = (Clamp(z, -1.0f, 1.0f) + 1) * (kSize * 0.5f);
    int i = static_cast<int>(f);
    i = i < kSize ? i : kSize - 1;
    return angle_[i] + (angle_[i + 1] - angle_[i]) * (f - i);
  }

private:
  float angle_[kSize + 1];
};
const PolarTable polar;

struct Reader {
  const std::vector<unsigned char> &bytes;
  size_t at = 0;
  bool ok = true;
  uint32_t u32() {
    if (at + 4 > bytes.size()) {
      ok = false;
      return 0;
    }
    uint32_t v = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                 static_cast<uint32_t>(bytes[at + 3]) << 24;
    at += 4;
    return v;
  }
  uint16_t u16() {
    if (at + 2 > bytes.size()) {
      ok = false;
      return 0;
    }
    uint16_t v = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return v;
  }
};

bool readPaths(Reader &r, std::vector<std::vector<Vec2>> &out) {
  uint32_t count = r.u32();
  if (!r.ok || count > r.bytes.size() / 4)
    return false;
  out.resize(count);
  for (auto &path : out) {
    uint32_t n = r.u32();
    if (!r.ok || n > (r.bytes.size() - r.at) / 4)
      return false;
    path.resize(n);
    for (Vec2 &p : path) {
      p.x = r.u16() * (360.0f / 65535);
      p.y = r.u16() * (180.0f / 65535);
    }
  }
  return r.ok;
}

uint8_t toByte(float cover) { return static_cast<uint8_t>(Clamp01(cover) * 255 + 0.5f); }

// Channels already in 0 .. 1 but for the gloss, which may push past 1.
uint32_t pack(float r, float g, float b, float a) {
  auto c = [](float v) {
    int i = static_cast<int>(v * 255 + 0.5f);
    return static_cast<uint32_t>(i > 255 ? 255 : (i < 0 ? 0 : i));
  };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

} // namespace

bool GlobeMap::load(const std::string &file, std::string &error) {
  rings_.clear();
  lines_.clear();
  std::FILE *f = std::fopen(file.c_str(), "rb");
  if (!f) {
    error = file + ": cannot be read";
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "PLVGLOBE", 8) != 0) {
    error = file + ": not a globe map";
    return false;
  }
  Reader r{bytes, 8};
  if (r.u32() != 1) {
    error = file + ": unknown globe map version";
    return false;
  }
  if (!readPaths(r, rings_) || !readPaths(r, lines_) || r.at != bytes.size() || rings_.empty()) {
    rings_.clear();
    lines_.clear();
    error = file + ": globe map is cut short or broken";
    return false;
  }
  return true;
}

int GlobeMap::maskWidthFor(float radiusPixels) {
  // Two texels a pixel: crisp coasts, and borders finer than a pixel. Held at kMaxMaskWidth
  // (two texels a pixel up to the 720 x 1280 reference globe) so that a large window's mask
  // stays 4 MiB and its shading as fast per pixel as a small one's.
  int w = 512;
  while (w < 4 * kPi * radiusPixels && w < kMaxMaskWidth)
    w *= 2;
  return w;
}

void GlobeMap::buildMask(int width, int bands) {
  w_ = std::max(16, width);
  h_ = w_ / 2;
  cells_.assign(static_cast<size_t>(w_) * h_ * 2, 0);
  const float sx = w_ / 360.0f, sy = h_ / 180.0f;

  // Land: even-odd scanlines, four per texel row, with exact cover along each line.
  constexpr int kSub = 4;
  // Rows are filled in bands side by side, each finding where the rings cross its own
  // sub-lines: a row's land is its own sub-lines', and a border texel keeps the most any line
  // gives it, so the bytes are the same in any order.
  auto fillRows = [&](int top, int bottom) {
    const int firstLine = top * kSub, lines = (bottom - top) * kSub;
    std::vector<std::vector<float>> crossings(static_cast<size_t>(std::max(0, lines)));
    for (const Path &ring : rings_)
      for (size_t i = 0; i + 1 < ring.size(); ++i) {
        Vec2 a{ring[i].x * sx, ring[i].y * sy}, b{ring[i + 1].x * sx, ring[i + 1].y * sy};
        if (a.y == b.y)
          continue;
        if (a.y > b.y)
          std::swap(a, b);
        // Sub-lines at heights (k + 0.5) / kSub, taken where a <= height < b.
        int first = std::max(firstLine, static_cast<int>(std::ceil(a.y * kSub - 0.5f)));
        int last =
            std::min(firstLine + lines - 1, static_cast<int>(std::ceil(b.y * kSub - 0.5f)) - 1);
        for (int k = first; k <= last; ++k) {
          float y = (k + 0.5f) / kSub;
          crossings[k - firstLine].push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
    std::vector<float> row(w_ + 1);
    for (int ty = top; ty < bottom; ++ty) {
      std::fill(row.begin(), row.end(), 0.0f);
      for (int k = ty * kSub; k < (ty + 1) * kSub; ++k) {
        auto &xs = crossings[k - firstLine];
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
          float x0 = Clamp(xs[i], 0.0f, static_cast<float>(w_));
          float x1 = Clamp(xs[i + 1], 0.0f, static_cast<float>(w_));
          int c0 = static_cast<int>(x0), c1 = static_cast<int>(x1);
          if (c0 == c1) {
            row[c0] += (x1 - x0) / kSub;
            continue;
          }
          row[c0] += (c0 + 1 - x0) / kSub;
          for (int c = c0 + 1; c < c1; ++c)
            row[c] += 1.0f / kSub;
          row[c1] += (x1 - c1) / kSub;
        }
      }
      for (int tx = 0; tx < w_; ++tx)
        cells_[(static_cast<size_t>(ty) * w_ + tx) * 2] = toByte(row[tx]);
    }

    // Borders: smooth lines about one texel wide.
    const float half = 0.6f;
    for (const Path &line : lines_)
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a{line[i].x * sx, line[i].y * sy}, b{line[i + 1].x * sx, line[i + 1].y * sy};
        int y0 = std::max(top, static_cast<int>(std::floor(std::fmin(a.y, b.y) - half - 1)));
        int y1 = std::min(bottom - 1, static_cast<int>(std::ceil(std::fmax(a.y, b.y) + half + 1)));
        if (y0 > y1)
          continue;
        Vec2 d = b - a;
        float len2 = d.x * d.x + d.y * d.y;
        int x0 = std::max(0, static_cast<int>(std::floor(std::fmin(a.x, b.x) - half - 1)));
        int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::fmax(a.x, b.x) + half + 1)));
        for (int ty = y0; ty <= y1; ++ty)
          for (int tx = x0; tx <= x1; ++tx) {
            Vec2 p{tx + 0.5f, ty + 0.5f};
            float t = len2 > 0 ? Clamp01(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2) : 0;
            float dist = (p - (a + d * t)).length();
            uint8_t cover = toByte(half + 0.5f - dist);
            uint8_t &cell = cells_[(static_cast<size_t>(ty) * w_ + tx) * 2 + 1];
            cell = std::max(cell, cover);
          }
      }
  };
  if (bands <= 0)
    bands = w_ >= kBandedMaskWidth ? kShadeBands : 1;
  bands = std::min(bands, h_);
  std::vector<std::thread> helpers;
  helpers.reserve(bands - 1);
  for (int i = 1; i < bands; ++i)
    helpers.emplace_back(fillRows, h_ * i / bands, h_ * (i + 1) / bands);
  fillRows(0, h_ / bands);
  for (std::thread &t : helpers)
    t.join();
}

void GlobeMap::sample(float u, float v, float &land, float &border) const {
  // Bilinear, wrapping round in longitude; u lies in 0 .. w, v in 0 .. h.
  float fx = u - 0.5f, fy = Clamp(v - 0.5f, 0.0f, static_cast<float>(h_ - 1));
  int x0 = static_cast<int>(fx + 1) - 1, y0 = static_cast<int>(fy);
  float ax = fx - x0, ay = fy - y0;
  if (x0 < 0)
    x0 += w_;
  else if (x0 >= w_)
    x0 -= w_;
  int x1 = x0 + 1 == w_ ? 0 : x0 + 1, y1 = y0 + 1 < h_ ? y0 + 1 : y0;
  const uint8_t *top = cells_.data() + static_cast<size_t>(y0) * w_ * 2;
  const uint8_t *bottom = cells_.data() + static_cast<size_t>(y1) * w_ * 2;
  const uint8_t *a = top + x0 * 2, *b = top + x1 * 2, *c = bottom + x0 * 2, *d = bottom + x1 * 2;
  float w00 = (1 - ax) * (1 - ay), w01 = ax * (1 - ay), w10 = (1 - ax) * ay, w11 = ax * ay;
  constexpr float k = 1.0f / 255;
  land = (a[0] * w00 + b[0] * w01 + c[0] * w10 + d[0] * w11) * k;
  border = (a[1] * w00 + b[1] * w01 + c[1] * w10 + d[1] * w11) * k;
}

float GlobeMap::landAt(float lat, float lon) const {
  if (!w_)
    return 0;
  float land, border;
  sample((lon + 180) / 360 * w_, (90 - lat) / 180 * h_, land, border);
  return land;
}

float GlobeMap::borderAt(float lat, float lon) const {
  if (!w_)
    return 0;
  float land, border;
  sample((lon + 180) / 360 * w_, (90 - lat) / 180 * h_, land, border);
  return border;
}

Vec3 GlobeMap::surfacePoint(float lat, float lon) {
  float cl = std::cos(lat * kDeg2Rad);
  return kModel * Vec3{cl * std::cos(lon * kDeg2Rad), -cl * std::sin(lon * kDeg2Rad),
                       std::sin(lat * kDeg2Rad)};
}

void GlobeMap::latLon(Vec3 local, float &lat, float &lon) {
  Vec3 e = kModel.inverse() * local.normalized();
  lat = std::atan2(e.z, std::sqrt(e.x * e.x + e.y * e.y)) * kRad2Deg;
  lon = std::atan2(-e.y, e.x) * kRad2Deg;
}

void GlobeMap::prepareView(float radius, int side) {
  if (view_.radius == radius && view_.side == side)
    return;
  view_.radius = radius;
  view_.side = side;
  view_.cells.clear();
  view_.rows.assign(side, {0, 0});
  const Vec3 light = Vec3{-0.45f, 0.55f, -0.7f}.normalized(); // upper left, in front
  const Vec3 halfway = (light + Vec3{0, 0, -1}).normalized();
  const float centre = side * 0.5f, inv = 1 / radius;
  for (int py = 0; py < side; ++py) {
    float dy = (centre - (py + 0.5f)) * inv;
    view_.rows[py].first = static_cast<uint32_t>(view_.cells.size());
    for (int px = 0; px < side; ++px) {
      float dx = (px + 0.5f - centre) * inv;
      float d2 = dx * dx + dy * dy, dist = std::sqrt(d2);
      float alpha = Clamp01((1 - dist) * radius + 0.5f);
      if (alpha <= 0)
        continue;
      ViewCell c;
      c.x = static_cast<uint16_t>(px);
      c.alpha = alpha;
      if (d2 < 1) {
        c.n = {dx, dy, -std::sqrt(1 - d2)};
      } else {
        c.n = {dx / dist, dy / dist, 0};
      }
      float diffuse = Vec3::Dot(c.n, light);
      c.lit = 0.68f + 0.4f * (diffuse > 0 ? diffuse : 0);
      float h = Vec3::Dot(c.n, halfway);
      h = h > 0 ? h : 0;
      float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
      c.gloss = 0.3f * h16 * h16;
      c.rim = d2 * d2 * d2 * 0.35f;
      view_.cells.push_back(c);
    }
    view_.rows[py].second = static_cast<uint32_t>(view_.cells.size());
  }
}

void GlobeMap::shade(Quat rotation, float radius, const GlobeStyle &style, uint32_t *pixels,
                     int side) {
  std::fill(pixels, pixels + static_cast<size_t>(side) * side, 0u);
  if (!w_ || radius <= 0 || side <= 0)
    return;
  prepareView(radius, side);
  // World normal -> map frame in one matrix: (rotation * model)^-1.
  Quat q = (rotation.normalized() * kModel).inverse();
  const Vec3 cx = q * Vec3{1, 0, 0}, cy = q * Vec3{0, 1, 0}, cz = q * Vec3{0, 0, 1};
  const float toU = w_ / (2 * kPi), toV = h_ / kPi;
  const Color sea = style.ocean, ground = style.land, line = style.border;
  auto shadeRows = [&](int fromRow, int toRow) {
    for (int py = fromRow; py < toRow; ++py) {
      uint32_t *out = pixels + static_cast<size_t>(py) * side;
      for (uint32_t i = view_.rows[py].first; i < view_.rows[py].second; ++i) {
        const ViewCell &c = view_.cells[i];
        // The map-frame point under this pixel, its longitude and latitude.
        float ex = cx.x * c.n.x + cy.x * c.n.y + cz.x * c.n.z;
        float ey = cx.y * c.n.x + cy.y * c.n.y + cz.y * c.n.z;
        float ez = cx.z * c.n.x + cy.z * c.n.y + cz.z * c.n.z;
        float lon = fastAtan2(-ey, ex); // -pi .. pi
        float land, border;
        sample((lon + kPi) * toU, polar(ez) * toV, land, border);

        // Flat colours: sea, land with a darker coast line, borders; then the light.
        float coast = 1 - std::fabs(2 * land - 1);
        float ink = border + 0.55f * coast;
        ink = ink < 1 ? ink : 1;
        float r = sea.r + (ground.r - sea.r) * land, g = sea.g + (ground.g - sea.g) * land,
              b = sea.b + (ground.b - sea.b) * land;
        r += (line.r - r) * ink;
        g += (line.g - g) * ink;
        b += (line.b - b) * ink;
        float gloss = c.gloss * (1 - land);
        r = r * c.lit + gloss;
        g = g * c.lit + gloss;
        b = b * c.lit + gloss;
        // A pale rim of air.
        r += (0.85f - r) * c.rim;
        g += (0.95f - g) * c.rim;
        b += (1.0f - b) * c.rim;
        out[c.x] = pack(r, g, b, c.alpha);
      }
    }
  };
  // A large disc is shaded in bands side by side, each pixel by the same sums, so a drag
  // keeps its frame on a big window; a small one is not worth the threads.
  const int bands = side >= kBandedSide ? kShadeBands : 1;
  if (bands == 1) {
    shadeRows(0, side);
    return;
  }
  std::vector<std::thread> helpers;
  helpers.reserve(bands - 1);
  for (int i = 1; i < bands; ++i)
    helpers.emplace_back(shadeRows, side * i / bands, side * (i + 1) / bands);
  shadeRows(0, side / bands);
  for (std::thread &t : helpers)
    t.join();
}

} // namespace plv
