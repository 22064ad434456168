#include "platform/GlobeMap.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
[[gnu::always_inline]] inline uint32_t pack(float r, float g, float b, float a) {
  auto c = [](float v) {
    int i = static_cast<int>(v * 255 + 0.5f);
    return static_cast<uint32_t>(i > 255 ? 255 : (i < 0 ? 0 : i));
  };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

} // namespace

// A drag shades every frame, and making threads for each costs more than their wait for work.
class GlobeMap::Helpers {
public:
  ~Helpers() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread &t : threads_)
      t.join();
  }
  // job(0) .. job(count - 1), job(0) on the calling thread; back once all are done.
  void run(int count, const std::function<void(int)> &job) {
    std::lock_guard<std::mutex> one(running_); // one disc at a time
    std::unique_lock<std::mutex> hold(lock_);
    // A new helper waits for rounds after this one's start, so it takes part in this one.
    while (static_cast<int>(threads_.size()) < count - 1)
      threads_.emplace_back([this, seen = round_] { serve(seen); });
    job_ = &job;
    next_ = 1;
    count_ = count;
    pending_ = count - 1;
    ++round_;
    hold.unlock();
    wake_.notify_all();
    job(0);
    hold.lock();
    done_.wait(hold, [this] { return pending_ == 0; });
    job_ = nullptr;
  }

private:
  void serve(long seen) {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [&] { return stop_ || (round_ != seen && next_ < count_); });
      if (stop_)
        return;
      while (next_ < count_) {
        const int i = next_++;
        hold.unlock();
        (*job_)(i);
        hold.lock();
        if (--pending_ == 0)
          done_.notify_one();
      }
      seen = round_;
    }
  }
  std::mutex running_, lock_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)> *job_ = nullptr;
  int next_ = 0, count_ = 0, pending_ = 0;
  long round_ = 0;
  bool stop_ = false;
};

GlobeMap::GlobeMap() = default;
GlobeMap::~GlobeMap() = default;
GlobeMap::GlobeMap(GlobeMap &&) noexcept = default;
GlobeMap &GlobeMap::operator=(GlobeMap &&) noexcept = default;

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
  cells_.resize(static_cast<size_t>(w_) * h_ * 2); // unset: each band clears its own rows
  const float sx = w_ / 360.0f, sy = h_ / 180.0f;
  uint8_t *const cells = cells_.data();
  const int w = w_;

  // Land: even-odd scanlines, four per texel row, with exact cover along each line.
  constexpr int kSub = 4;
  // Rows are filled in bands side by side, each finding where the rings cross its own
  // sub-lines: a row's land is its own sub-lines', and a border texel keeps the most any line
  // gives it, so the bytes are the same in any order.
  auto fillRows = [&](int top, int bottom) {
    if (top < bottom)
      std::memset(cells + static_cast<size_t>(top) * w * 2, 0,
                  static_cast<size_t>(bottom - top) * w * 2);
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
      // Through a pointer of its own: a byte stored through the vector's would make the
      // compiler read its start and the width again at every texel.
      uint8_t *out = cells + static_cast<size_t>(ty) * w * 2;
      for (int tx = 0; tx < w; ++tx)
        out[tx * 2] = toByte(row[tx]);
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
            uint8_t &cell = cells[(static_cast<size_t>(ty) * w + tx) * 2 + 1];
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

// Bilinear, wrapping round in longitude; u lies in 0 .. w, v in 0 .. h. Inlined: called for
// every pixel of a shaded disc.
[[gnu::always_inline]] static inline void sampleCover(const uint8_t *cells, int w, int h, float u,
                                                      float v, float &land, float &border) {
  float fx = u - 0.5f, fy = Clamp(v - 0.5f, 0.0f, static_cast<float>(h - 1));
  int x0 = static_cast<int>(fx + 1) - 1, y0 = static_cast<int>(fy);
  float ax = fx - x0, ay = fy - y0;
  if (x0 < 0)
    x0 += w;
  else if (x0 >= w)
    x0 -= w;
  int x1 = x0 + 1 == w ? 0 : x0 + 1, y1 = y0 + 1 < h ? y0 + 1 : y0;
  const uint8_t *top = cells + static_cast<size_t>(y0) * w * 2;
  const uint8_t *bottom = cells + static_cast<size_t>(y1) * w * 2;
  const uint8_t *a = top + x0 * 2, *b = top + x1 * 2, *c = bottom + x0 * 2, *d = bottom + x1 * 2;
  float w00 = (1 - ax) * (1 - ay), w01 = ax * (1 - ay), w10 = (1 - ax) * ay, w11 = ax * ay;
  constexpr float k = 1.0f / 255;
  land = (a[0] * w00 + b[0] * w01 + c[0] * w10 + d[0] * w11) * k;
  border = (a[1] * w00 + b[1] * w01 + c[1] * w10 + d[1] * w11) * k;
}

// Asks the cache for the texels sampleCover() reads at (u, v).
[[gnu::always_inline]] static inline void prefetchCover(const uint8_t *cells, int w, int h, float u,
                                                        float v) {
  float fx = u - 0.5f, fy = Clamp(v - 0.5f, 0.0f, static_cast<float>(h - 1));
  int x0 = static_cast<int>(fx + 1) - 1, y0 = static_cast<int>(fy);
  if (x0 < 0)
    x0 += w;
  else if (x0 >= w)
    x0 -= w;
  int y1 = y0 + 1 < h ? y0 + 1 : y0;
  __builtin_prefetch(cells + (static_cast<size_t>(y0) * w + x0) * 2);
  __builtin_prefetch(cells + (static_cast<size_t>(y1) * w + x0) * 2);
}

void GlobeMap::sample(float u, float v, float &land, float &border) const {
  sampleCover(cells_.data(), w_, h_, u, v, land, border);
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

void GlobeMap::prepareView(float radius, int side, int bands) {
  if (view_.radius == radius && view_.side == side)
    return;
  view_.radius = radius;
  view_.side = side;
  view_.rows.assign(side, {0, 0});
  const Vec3 light = Vec3{-0.45f, 0.55f, -0.7f}.normalized(); // upper left, in front
  const Vec3 halfway = (light + Vec3{0, 0, -1}).normalized();
  const float centre = side * 0.5f, inv = 1 / radius;
  auto alphaAt = [&](float dx, float dy) __attribute__((always_inline)) {
    return Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * radius + 0.5f);
  };
  // A row's pixels with some cover lie side by side round the middle (the cover falls with
  // the distance from it), so each row's run is found from its ends, and every row's place
  // in the list is known before any is filled.
  uint32_t total = 0;
  std::vector<int> starts(side, 0);
  for (int py = 0; py < side; ++py) {
    float dy = (centre - (py + 0.5f)) * inv;
    int px = 0;
    while (px < side && alphaAt((px + 0.5f - centre) * inv, dy) <= 0)
      ++px;
    int end = side;
    while (end > px && alphaAt((end - 1 + 0.5f - centre) * inv, dy) <= 0)
      --end;
    starts[py] = px;
    view_.rows[py] = {total, total + static_cast<uint32_t>(end - px)};
    total += static_cast<uint32_t>(end - px);
  }
  // Not cleared first: every cell is written below, by the band that holds its row.
  if (view_.capacity < total) {
    view_.cells.reset(new ViewCell[total]);
    view_.capacity = total;
  }
  view_.count = total;
  auto fillRows = [&](int fromRow, int toRow) {
    for (int py = fromRow; py < toRow; ++py) {
      float dy = (centre - (py + 0.5f)) * inv;
      const auto [first, last] = view_.rows[py];
      int px = starts[py];
      for (uint32_t i = first; i < last; ++i, ++px) {
        float dx = (px + 0.5f - centre) * inv;
        float d2 = dx * dx + dy * dy, dist = std::sqrt(d2);
        float alpha = Clamp01((1 - dist) * radius + 0.5f);
        ViewCell &c = view_.cells[i];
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
      }
    }
  };
  runInBands(bands, fillRows);
}

std::vector<int> GlobeMap::bandEdges(int bands) const {
  // Bands of about as many pixels each (the disc's middle rows are its widest), so that no
  // band keeps the others waiting.
  const int side = view_.side;
  std::vector<int> edges(bands + 1, side);
  edges[0] = 0;
  const double all = static_cast<double>(view_.count);
  for (int py = 0, band = 1; py < side && band < bands; ++py)
    if (view_.rows[py].second >= all * band / bands)
      edges[band++] = py + 1;
  return edges;
}

void GlobeMap::runInBands(int bands, const std::function<void(int, int)> &rows) {
  const int side = view_.side;
  if (bands <= 0)
    bands = side >= kBandedSide ? kShadeBands : 1;
  bands = std::min(bands, side);
  if (bands <= 1) {
    rows(0, side);
    return;
  }
  const std::vector<int> edges = bandEdges(bands);
  if (!helpers_)
    helpers_ = std::make_unique<Helpers>();
  helpers_->run(bands, [&](int band) { rows(edges[band], edges[band + 1]); });
}

void GlobeMap::prepareCoarseView(float radius, int side) {
  if (coarse_.radius == radius && coarse_.side == side)
    return;
  coarse_.radius = radius;
  coarse_.side = side;
  coarse_.hasColours = false;
  // Point j of a row stands on the pixel corner step * j: pixel x lies between points
  // x / step and x / step + 1. Four pixels apart on a large disc, where four pixels are
  // still a small part of a coast, two on a small one.
  const int step = coarse_.step = radius >= kCoarseRadius ? 4 : 2;
  coarse_.across = side / step + 2;
  const int n = coarse_.across;
  coarse_.normals.assign(static_cast<size_t>(n) * n, Vec3{0, 0, -1});
  coarse_.rows.assign(n, {0, -1});
  const float centre = side * 0.5f, inv = 1 / radius;
  // A pixel of the disc (within half a pixel of the rim) reaches points up to a step away
  // along each axis; the reach keeps two pixels more.
  const float reach = (radius + 1.5f * step + 2) * (radius + 1.5f * step + 2);
  for (int j = 0; j < n; ++j) {
    float y = centre - static_cast<float>(step * j);
    for (int i = 0; i < n; ++i) {
      float x = static_cast<float>(step * i) - centre;
      if (x * x + y * y > reach)
        continue;
      auto &row = coarse_.rows[j];
      if (row.first > row.second)
        row.first = i;
      row.second = i;
      float dx = x * inv, dy = y * inv, d2 = dx * dx + dy * dy, dist = std::sqrt(d2);
      coarse_.normals[static_cast<size_t>(j) * n + i] =
          d2 < 1 ? Vec3{dx, dy, -std::sqrt(1 - d2)} : Vec3{dx / dist, dy / dist, 0};
    }
  }
  const size_t count = view_.count;
  coarse_.lit.resize(count);
  coarse_.gloss.resize(count);
  coarse_.rim.resize(count);
  coarse_.alpha.resize(count);
  for (size_t i = 0; i < count; ++i) {
    coarse_.lit[i] = view_.cells[i].lit;
    coarse_.gloss[i] = view_.cells[i].gloss;
    coarse_.rim[i] = view_.cells[i].rim;
    coarse_.alpha[i] = view_.cells[i].alpha;
  }
}

namespace {

// A pixel's colour from the map's cover under it and what its place on the disc sees: the
// same sums, in the same order, for either detail.
template <class Cell, class Palette>
[[gnu::always_inline]] inline uint32_t colour(float land, float border, const Cell &c,
                                              const Palette &p) {
  // Flat colours: sea, land with a darker coast line, borders; then the light.
  float coast = 1 - std::fabs(2 * land - 1);
  float ink = border + 0.55f * coast;
  ink = ink < 1 ? ink : 1;
  const Color &sea = p.sea, &ground = p.ground, &line = p.line;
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
  return pack(r, g, b, c.alpha);
}

} // namespace

void GlobeMap::colourRow(const float *land, const float *border, uint32_t first, int count,
                         const Palette &p, uint32_t *out, bool known) const {
  const float *lit = coarse_.lit.data() + first, *gloss = coarse_.gloss.data() + first;
  const float *rim = coarse_.rim.data() + first, *alpha = coarse_.alpha.data() + first;
  int i = 0;
#ifdef __SSE2__
  // Four pixels at once, by the sums of colour() below.
  const __m128 one = _mm_set1_ps(1), two = _mm_set1_ps(2), sign = _mm_set1_ps(-0.0f);
  const __m128 coastInk = _mm_set1_ps(0.55f), top = _mm_set1_ps(255), half = _mm_set1_ps(0.5f);
  const __m128 zero = _mm_setzero_ps();
  auto channel = [&](__m128 l, __m128 ink, __m128 lt, __m128 gl, __m128 rm, float sea, float ground,
                     float line, float air) {
    __m128 v = _mm_add_ps(_mm_set1_ps(sea), _mm_mul_ps(_mm_set1_ps(ground - sea), l));
    v = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(line), v), ink));
    v = _mm_add_ps(_mm_mul_ps(v, lt), gl);
    v = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(air), v), rm));
    v = _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_mul_ps(v, top), half), zero), top);
    return _mm_cvttps_epi32(v);
  };
  const uint32_t *sea = known ? coarse_.sea.data() + first : nullptr;
  const uint32_t *inland = known ? coarse_.inland.data() + first : nullptr;
  for (; i + 4 <= count; i += 4) {
    __m128 l = _mm_loadu_ps(land + i), b = _mm_loadu_ps(border + i);
    if (known) {
      // Four pixels of open sea or four inland: their colours are known already, worked out
      // by these same sums in these same places.
      const int noBorder = _mm_movemask_ps(_mm_cmpeq_ps(b, zero));
      if (noBorder == 15) {
        if (_mm_movemask_ps(_mm_cmpeq_ps(l, zero)) == 15) {
          std::memcpy(out + i, sea + i, 16);
          continue;
        }
        if (_mm_movemask_ps(_mm_cmpeq_ps(l, one)) == 15) {
          std::memcpy(out + i, inland + i, 16);
          continue;
        }
      }
    }
    __m128 coast = _mm_sub_ps(one, _mm_andnot_ps(sign, _mm_sub_ps(_mm_mul_ps(two, l), one)));
    __m128 ink = _mm_min_ps(_mm_add_ps(b, _mm_mul_ps(coastInk, coast)), one);
    __m128 lt = _mm_loadu_ps(lit + i), rm = _mm_loadu_ps(rim + i);
    __m128 gl = _mm_mul_ps(_mm_loadu_ps(gloss + i), _mm_sub_ps(one, l));
    __m128i r = channel(l, ink, lt, gl, rm, p.sea.r, p.ground.r, p.line.r, 0.85f);
    __m128i g = channel(l, ink, lt, gl, rm, p.sea.g, p.ground.g, p.line.g, 0.95f);
    __m128i bl = channel(l, ink, lt, gl, rm, p.sea.b, p.ground.b, p.line.b, 1.0f);
    __m128i a = _mm_cvttps_epi32(_mm_min_ps(
        _mm_max_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(alpha + i), top), half), zero), top));
    __m128i argb = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 24), _mm_slli_epi32(r, 16)),
                                _mm_or_si128(_mm_slli_epi32(g, 8), bl));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), argb);
  }
#endif
  struct Light {
    float lit, gloss, rim, alpha;
  };
  for (; i < count; ++i) {
    if (known && border[i] == 0 && (land[i] == 0 || land[i] == 1)) {
      out[i] = (land[i] == 0 ? coarse_.sea : coarse_.inland)[first + i];
      continue;
    }
    out[i] = colour(land[i], border[i], Light{lit[i], gloss[i], rim[i], alpha[i]}, p);
  }
}

void GlobeMap::prepareCoarseColours(const GlobeStyle &style) {
  if (coarse_.hasColours && coarse_.coloured.ocean == style.ocean &&
      coarse_.coloured.land == style.land && coarse_.coloured.border == style.border)
    return;
  const Palette palette{style.ocean, style.land, style.border};
  coarse_.sea.resize(view_.count);
  coarse_.inland.resize(view_.count);
  std::vector<float> zeros(static_cast<size_t>(view_.side), 0.0f), ones(zeros.size(), 1.0f);
  // Row by row as the disc is coloured, so that each pixel goes through the same path.
  for (const auto &[first, last] : view_.rows) {
    const int count = static_cast<int>(last - first);
    colourRow(zeros.data(), zeros.data(), first, count, palette, coarse_.sea.data() + first);
    colourRow(ones.data(), zeros.data(), first, count, palette, coarse_.inland.data() + first);
  }
  coarse_.coloured = style;
  coarse_.hasColours = true;
}

void GlobeMap::shade(Quat rotation, float radius, const GlobeStyle &style, uint32_t *pixels,
                     int side, Detail detail, int bands) {
  if (!w_ || radius <= 0 || side <= 0) {
    std::fill(pixels, pixels + static_cast<size_t>(std::max(side, 0)) * std::max(side, 0), 0u);
    return;
  }
  prepareView(radius, side, bands);
  if (detail == Detail::Moving) {
    prepareCoarseView(radius, side);
    prepareCoarseColours(style);
  }
  // World normal -> map frame in one matrix: (rotation * model)^-1.
  Quat q = (rotation.normalized() * kModel).inverse();
  const Vec3 cx = q * Vec3{1, 0, 0}, cy = q * Vec3{0, 1, 0}, cz = q * Vec3{0, 0, 1};
  const float toU = w_ / (2 * kPi), toV = h_ / kPi;
  const Palette palette{style.ocean, style.land, style.border};
  const uint8_t *cells = cells_.data();
  const int w = w_, h = h_;
  // Where a normal in world axes looks the map up: the map-frame point under it, its
  // longitude and latitude as texels.
  auto locate = [&](const Vec3 &n, float &u, float &v) __attribute__((always_inline)) {
    float ex = cx.x * n.x + cy.x * n.y + cz.x * n.z;
    float ey = cx.y * n.x + cy.y * n.y + cz.y * n.z;
    float ez = cx.z * n.x + cy.z * n.y + cz.z * n.z;
    float lon = fastAtan2(-ey, ex); // -pi .. pi
    u = (lon + kPi) * toU;
    v = polar(ez) * toV;
  };
  auto shadeRows = [&](int fromRow, int toRow) {
    for (int py = fromRow; py < toRow; ++py) {
      uint32_t *out = pixels + static_cast<size_t>(py) * side;
      for (uint32_t i = view_.rows[py].first; i < view_.rows[py].second; ++i) {
        const ViewCell &c = view_.cells[i];
        float u, v, land, border;
        locate(c.n, u, v);
        sampleCover(cells, w, h, u, v, land, border);
        out[c.x] = colour(land, border, c, palette);
      }
    }
  };
  // Moving: the cover at the points of the rows' corners, then each pixel's from the four
  // points round it, coloured with its own light.
  auto shadeRowsMoving = [&](int fromRow, int toRow) {
    if (fromRow >= toRow)
      return;
    const int n = coarse_.across, step = coarse_.step;
    const int firstPoint = fromRow / step, lastPoint = (toRow - 1) / step + 1;
    const float toPoint = 1.0f / step;
    const size_t points = static_cast<size_t>(lastPoint - firstPoint + 1) * n;
    // The points lie pixels apart on the map, so nearly every look-up is a texel the cache
    // does not hold: all of them are placed first, their texels fetched meanwhile, and only
    // then read.
    std::vector<float> grid(points * 2, 0.0f), at(points * 2);
    for (int j = firstPoint; j <= lastPoint; ++j) {
      const size_t row = static_cast<size_t>(j - firstPoint) * n;
      const Vec3 *normals = coarse_.normals.data() + static_cast<size_t>(j) * n;
      for (int k = coarse_.rows[j].first; k <= coarse_.rows[j].second; ++k) {
        float &u = at[2 * (row + k)], &v = at[2 * (row + k) + 1];
        locate(normals[k], u, v);
        prefetchCover(cells, w, h, u, v);
      }
    }
    for (int j = firstPoint; j <= lastPoint; ++j) {
      const size_t row = static_cast<size_t>(j - firstPoint) * n;
      for (int k = coarse_.rows[j].first; k <= coarse_.rows[j].second; ++k) {
        const size_t i = 2 * (row + k);
        sampleCover(cells, w, h, at[i], at[i + 1], grid[i], grid[i + 1]);
      }
    }
    // Where a pixel lies between two points along its row, by its place in the step.
    float across[4];
    for (int j = 0; j < step; ++j)
      across[j] = (j + 0.5f) * toPoint;
    std::vector<float> between(static_cast<size_t>(n) * 2); // the row's points, this pixel row
    std::vector<float> land(side + 4), border(side + 4);
    for (int py = fromRow; py < toRow; ++py) {
      const float *upper = grid.data() + static_cast<size_t>(py / step - firstPoint) * n * 2;
      const float *lower = upper + n * 2;
      const float wy = (py % step + 0.5f) * toPoint; // toward the lower row
      const uint32_t first = view_.rows[py].first, last = view_.rows[py].second;
      if (first == last)
        continue;
      // The row's pixels are side by side from x0 (the disc's width at this row).
      const int x0 = view_.cells[first].x, count = static_cast<int>(last - first);
      const int k0 = x0 / step, k1 = (x0 + count - 1) / step + 1;
      for (int k = 2 * k0; k < 2 * k1 + 2; ++k)
        between[k] = upper[k] + (lower[k] - upper[k]) * wy;
      // Point by point, the pixels between it and the next.
      for (int k = k0, i = 0, j = x0 - k0 * step; i < count; ++k, j = 0) {
        const float l = between[2 * k], dl = between[2 * k + 2] - l;
        const float b = between[2 * k + 1], db = between[2 * k + 3] - b;
        for (; j < step && i < count; ++j, ++i) {
          land[i] = l + dl * across[j];
          border[i] = b + db * across[j];
        }
      }
      colourRow(land.data(), border.data(), first, count, palette,
                pixels + static_cast<size_t>(py) * side + x0, true);
    }
  };
  auto run = [&](int fromRow, int toRow) {
    // Clear round the disc: every pixel of a row's run of the disc is written below.
    for (int py = fromRow; py < toRow; ++py) {
      uint32_t *row = pixels + static_cast<size_t>(py) * side;
      const auto [first, last] = view_.rows[py];
      const int x0 = first < last ? view_.cells[first].x : side;
      const int x1 = first < last ? x0 + static_cast<int>(last - first) : side;
      std::fill(row, row + x0, 0u);
      std::fill(row + x1, row + side, 0u);
    }
    detail == Detail::Moving ? shadeRowsMoving(fromRow, toRow) : shadeRows(fromRow, toRow);
  };
  // A large disc is shaded in bands side by side, each pixel by the same sums, so a drag
  // keeps its frame on a big window; a small one is not worth the threads.
  runInBands(bands, run);
}

} // namespace plv
