#include "platform/draw/DrawRecorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace plv {

namespace {
size_t mixed(size_t h, uint32_t v) { return h ^ (v + 0x9e3779b9u + (h << 6) + (h >> 2)); }
size_t mixed(size_t h, float f) {
  f += 0.0f; // -0 and +0 are equal, so they hash alike
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return mixed(h, u);
}
size_t mixed(size_t h, const Color &c) { return mixed(mixed(mixed(mixed(h, c.r), c.g), c.b), c.a); }

// Far off the target or not a number: a place not worked with.
constexpr float kFar = 1e7f;
// A part covered whole is played on its own only when this large and when what it leaves out
// outweighs the calls it adds (the bands round it call each draw that reaches them again); a
// rectangle is cut into at most this many pieces.
constexpr long long kWorthCovering = 64 * 64;
constexpr size_t kMostPieces = 16;
// What calling a draw once more for a piece costs, in pixels played.
constexpr long long kCallPixels = 2048;

} // namespace

size_t DrawRecorder::DrawHash::operator()(const Draw &d) const {
  size_t h = mixed(static_cast<size_t>(d.kind), static_cast<uint32_t>(d.texture));
  h = mixed(mixed(mixed(mixed(h, d.r.x), d.r.y), d.r.w), d.r.h);
  h = mixed(mixed(h, d.a), d.b);
  return mixed(mixed(h, d.c1), d.c2);
}

DrawRecorder::~DrawRecorder() {
  for (TextureId t : released_)
    to_.release(t);
}

void DrawRecorder::setTarget(int w, int h) {
  if (w == w_ && h == h_)
    return;
  w_ = w;
  h_ = h;
  changed_ = true;
}

bool DrawRecorder::finish() {
  repainted_.clear();
  bool drew = false;
  auto whole = [&] {
    for (const Draw &d : frame_)
      play(d);
    repainted_.push_back({0, 0, w_, h_});
    drew = true;
  };
  if (w_ <= 0 || h_ <= 0) {
    if (changed_ || made_ || !marked_.empty() || landed_ != lastLanded_)
      whole();
  } else if (changed_) {
    whole();
  } else {
    compare();
    if (damage_.whole()) {
      whole();
    } else if (!damage_.empty()) {
      repainted_ = damage_.rects();
      for (const PixelRect &r : repainted_) {
        cover(r);
        for (const Piece &p : pieces_) {
          to_.clip(&p.r);
          for (size_t i = p.first; i < frame_.size(); ++i)
            if (Damage::overlap(reaches_[i], p.r))
              play(frame_[i]);
        }
      }
      to_.clip(nullptr);
      drew = true;
    }
  }
  for (TextureId t : released_)
    to_.release(t);
  released_.clear();
  if (endFrame_)
    to_.endFrame();
  endFrame_ = false;
  changed_ = false;
  made_ = false;
  dirty_.clear();
  marked_.clear();
  last_.swap(frame_);
  frame_.clear();
  lastLanded_.swap(landed_);
  landed_.clear();
  lastHashes_.swap(hashes_);
  hashes_.clear();
  return drew;
}

void DrawRecorder::compare() {
  damage_.reset(w_, h_);
  lastByHash_.clear();
  if (lastHashes_.size() != lastLanded_.size()) {
    lastHashes_.clear();
    for (const Draw &d : lastLanded_)
      lastHashes_.push_back(DrawHash{}(d));
  }
  for (size_t j = 0; j < last_.size(); ++j)
    lastByHash_.emplace_back(lastHashes_[j], j);
  hashes_.clear();
  std::sort(lastByHash_.begin(), lastByHash_.end());
  matched_.assign(last_.size(), false);
  reaches_.resize(frame_.size());
  auto solidsOf = [&](const std::vector<Draw> &draws, std::vector<Solid> &out) {
    out.clear();
    for (size_t i = draws.size(); i-- > 1;) {
      PixelRect in[2];
      for (int k = 0, n = solid(draws[i], in); k < n; ++k)
        out.push_back({i, in[k]});
    }
  };
  solidsOf(frame_, solids_);
  solidsOf(last_, lastSolids_);
  // A pixel shows only the draws from the last one that sets it whatever lies under: a draw
  // whose every pixel a later one of its frame covers so (a plane behind the consent card) can
  // change without repainting anything. The covering draw, if it changed, repaints itself.
  auto hidden = [](const PixelRect &r, size_t i, const std::vector<Solid> &solids) {
    for (const Solid &s : solids) {
      if (s.draw <= i)
        break;
      if (Damage::common(s.r, r) == r)
        return true;
    }
    return false;
  };
  // A draw is unchanged when the last frame had one that landed alike, of a texture whose pixels
  // stayed; the rest appeared, vanished or changed, and their places are repainted. A changed
  // draw in the place of the last frame's next one, whose pixels changed in a part only (a bar
  // whose end moved), repaints that part.
  bool any = false;
  size_t previous = 0;
  for (size_t i = 0; i < frame_.size(); ++i) {
    const Draw &d = frame_[i];
    const Draw &landed = landed_[i];
    reaches_[i] = reach(d);
    size_t found = last_.size();
    const bool stayed = dirty_.empty() || !dirty_.count(d.texture);
    const size_t hash = DrawHash{}(landed);
    hashes_.push_back(hash);
    if (stayed) {
      for (auto it = std::lower_bound(lastByHash_.begin(), lastByHash_.end(),
                                      std::pair<size_t, size_t>{hash, 0});
           it != lastByHash_.end() && it->first == hash; ++it)
        if (!matched_[it->second] && lastLanded_[it->second] == landed) {
          found = it->second;
          break;
        }
    }
    if (found == last_.size()) {
      if (hidden(reaches_[i], i, solids_))
        continue;
      size_t j = any ? previous + 1 : 0;
      PixelRect part;
      if (stayed && j < last_.size() && !matched_[j] && lastLanded_[j].kind == landed.kind &&
          last_[j].texture == d.texture && to_.changedPart(lastLanded_[j], landed, part)) {
        matched_[j] = true;
        damage_.add(part);
        any = true;
        previous = j;
      } else {
        damage_.add(reaches_[i]);
      }
      continue;
    }
    matched_[found] = true;
    // Unchanged draws in another order may cover each other differently anywhere.
    if (any && found < previous) {
      damage_.wholeTarget();
      return;
    }
    any = true;
    previous = found;
  }
  for (size_t j = 0; j < last_.size(); ++j)
    if (!matched_[j]) {
      PixelRect was = reach(last_[j]);
      if (!hidden(was, j, lastSolids_))
        damage_.add(was);
    }
  for (const PixelRect &r : marked_)
    damage_.add(r);
  damage_.merge(to_.exactInPieces());
  // A turned or mirrored picture is made whole at every call: one repainted rectangle round it
  // (where pieces are cut apart at all; the browser's repaints stay as they were).
  for (size_t i = 0; to_.exactInPieces() && i < frame_.size() && !damage_.whole(); ++i)
    if (frame_[i].kind == Draw::Kind::Quad && (std::fabs(frame_[i].a) >= 0.01f || frame_[i].flipX))
      damage_.joinOver(reaches_[i]);
}

PixelRect DrawRecorder::reach(const Draw &d) const {
  float x0 = std::min(d.r.x, d.r.x + d.r.w), x1 = std::max(d.r.x, d.r.x + d.r.w);
  float y0 = std::min(d.r.y, d.r.y + d.r.h), y1 = std::max(d.r.y, d.r.y + d.r.h);
  // Anti-aliased edges spill into the next pixel; a picture made for its size is moved onto
  // whole pixels, up to one.
  float grow = d.kind == Draw::Kind::Quad ? 2.0f : 1.0f;
  if (d.kind == Draw::Kind::Shadow) {
    // The slices reach `blur` beyond the shape; a canvas's blur a little further.
    grow = 2 * std::max(1.0f, d.b) + 2;
  } else if (d.kind == Draw::Kind::Quad && std::fabs(d.a) >= 0.01f) {
    // Turned about its centre: the box around the turned rectangle, and a renderer may round
    // the turned picture's size up on each side.
    float a = d.a * kDeg2Rad, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = (x1 - x0) * 0.5f,
          hh = (y1 - y0) * 0.5f;
    float ex = hw * c + hh * s, ey = hw * s + hh * c;
    x0 = cx - ex, x1 = cx + ex, y0 = cy - ey, y1 = cy + ey;
    grow = 4;
  }
  x0 = std::floor(x0 - grow), y0 = std::floor(y0 - grow);
  x1 = std::ceil(x1 + grow), y1 = std::ceil(y1 + grow);
  // Far off the target or not a number: count it as everywhere, which is safe.
  if (!(x0 > -kFar && y0 > -kFar && x1 < kFar && y1 < kFar))
    return {0, 0, w_, h_};
  int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0);
  return {ix0, iy0, static_cast<int>(x1) - ix0, static_cast<int>(y1) - iy0};
}

int DrawRecorder::solid(const Draw &d, PixelRect out[2]) const {
  // The whole pixels at least one pixel inside each edge: a backend may round an edge to the
  // nearest pixel or blend it as it falls.
  auto inside = [](float x0, float y0, float x1, float y1, PixelRect &o) {
    float l = std::ceil(x0) + 1, t = std::ceil(y0) + 1;
    float r = std::floor(x1) - 1, b = std::floor(y1) - 1;
    if (!(r - l >= 1 && b - t >= 1 && l > -kFar && t > -kFar && r < kFar && b < kFar))
      return false;
    o = {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
         static_cast<int>(b - t)};
    return true;
  };
  float x0 = d.r.x, y0 = d.r.y, x1 = d.r.x + d.r.w, y1 = d.r.y + d.r.h;
  switch (d.kind) {
  case Draw::Kind::Gradient:
    return d.c1.a >= 1 && d.c2.a >= 1 && inside(x0, y0, x1, y1, out[0]) ? 1 : 0;
  case Draw::Kind::RoundRect: {
    if (!(d.c1.a >= 1))
      return 0;
    // The corners are rounded by at most the radius (less on a short side).
    float k = std::max(d.a, 0.0f);
    int n = 0;
    n += inside(x0 + k, y0, x1 - k, y1, out[n]) ? 1 : 0;
    n += inside(x0, y0 + k, x1, y1 - k, out[n]) ? 1 : 0;
    return n;
  }
  case Draw::Kind::Quad:
    // Upright, copied as it is; a picture made for its size moves onto whole pixels, up to one.
    if (d.opaque && d.c1.a >= 1 && std::fabs(d.a) < 0.01f && !d.flipX)
      return inside(x0 + 1, y0 + 1, x1 - 1, y1 - 1, out[0]) ? 1 : 0;
    return 0;
  default:
    return 0;
  }
}

void DrawRecorder::cover(const PixelRect &r) {
  // What calling the frame's draws from `first` to `end` for the pixels of `at` costs, beside
  // the pixels: a call each, and a picture turned or mirrored is made whole at each call.
  auto calls = [&](const PixelRect &at, size_t first, size_t end) {
    long long cost = 0;
    for (size_t i = first; i < end; ++i)
      if (Damage::overlap(reaches_[i], at)) {
        const Draw &d = frame_[i];
        cost += kCallPixels;
        if (d.kind == Draw::Kind::Quad && (std::fabs(d.a) >= 0.01f || d.flipX))
          cost += 2 * Damage::area(reaches_[i]);
      }
    return cost;
  };
  auto pixels = [&](const PixelRect &at, size_t first, size_t end) {
    long long n = 0;
    for (size_t i = first; i < end; ++i)
      if (Damage::overlap(reaches_[i], at))
        n += Damage::area(Damage::common(reaches_[i], at));
    return n;
  };
  pieces_.assign(1, {r, 0});
  for (size_t p = 0; p < pieces_.size(); ++p) {
    Piece piece = pieces_[p];
    // Played from the last draw that covers it whole.
    for (const Solid &s : solids_) {
      if (s.draw <= piece.first)
        break;
      if (Damage::common(s.r, piece.r) == piece.r) {
        piece.first = s.draw;
        break;
      }
    }
    pieces_[p] = piece;
    if (!to_.exactInPieces() || pieces_.size() + 4 > kMostPieces)
      continue;
    // Cut round the part of a later draw that saves the most, where what it leaves out
    // outweighs the draws called again for the bands round it.
    const size_t end = frame_.size();
    const long long before = calls(piece.r, piece.first, end);
    long long best = 0;
    PixelRect bestIn, bestBands[4];
    size_t bestDraw = 0;
    for (const Solid &s : solids_) {
      if (s.draw <= piece.first)
        break;
      PixelRect in = Damage::common(piece.r, s.r);
      if (Damage::area(in) < kWorthCovering)
        continue;
      const PixelRect &o = piece.r;
      PixelRect bands[4] = {{o.x, o.y, o.w, in.y - o.y},
                            {o.x, in.y + in.h, o.w, o.y + o.h - in.y - in.h},
                            {o.x, in.y, in.x - o.x, in.h},
                            {in.x + in.w, in.y, o.x + o.w - in.x - in.w, in.h}};
      long long after = calls(in, s.draw, end);
      for (const PixelRect &b : bands)
        if (b.w > 0 && b.h > 0)
          after += calls(b, piece.first, end);
      long long gain = pixels(in, piece.first, s.draw) - (after - before);
      if (gain > best) {
        best = gain, bestIn = in, bestDraw = s.draw;
        std::copy(std::begin(bands), std::end(bands), bestBands);
      }
    }
    if (best <= 0)
      continue;
    pieces_[p] = {bestIn, bestDraw};
    for (const PixelRect &b : bestBands)
      if (b.w > 0 && b.h > 0)
        pieces_.push_back({b, piece.first});
  }
}

void DrawRecorder::made(const Texture &t) {
  made_ = true;
  if (t.id)
    dirty_.insert(t.id);
}

DrawExecutor::Texture DrawRecorder::upload(const Pixels &pixels) {
  Texture t = to_.upload(pixels);
  made(t);
  return t;
}

DrawExecutor::Texture DrawRecorder::blank(int w, int h) {
  Texture t = to_.blank(w, h);
  made(t);
  return t;
}

DrawExecutor::TextureId DrawRecorder::streaming(int w, int h) {
  TextureId id = to_.streaming(w, h);
  made({id, w, h});
  return id;
}

void DrawRecorder::update(TextureId texture, const Pixels &pixels) {
  made_ = true;
  dirty_.insert(texture);
  to_.update(texture, pixels);
}

DrawExecutor::Texture DrawRecorder::fileTexture(const std::string &path, int w, int h,
                                                int cornerPercent) {
  Texture t = to_.fileTexture(path, w, h, cornerPercent);
  made(t);
  return t;
}

DrawExecutor::Texture DrawRecorder::fileTextureAside(const std::string &path, int w, int h,
                                                     int cornerPercent) {
  Texture t = to_.fileTextureAside(path, w, h, cornerPercent);
  made(t);
  return t;
}

DrawExecutor::Texture DrawRecorder::text(const std::string &text, int pixels, bool bold,
                                         int wrapPixels, TextAlign align) {
  Texture t = to_.text(text, pixels, bold, wrapPixels, align);
  made(t);
  return t;
}
void DrawRecorder::gradient(ScreenRect r, Color top, Color bottom) {
  Draw d;
  d.kind = Draw::Kind::Gradient;
  d.r = r, d.c1 = top, d.c2 = bottom;
  record(d);
}

void DrawRecorder::roundRect(ScreenRect r, float radius, Color c) {
  Draw d;
  d.kind = Draw::Kind::RoundRect;
  d.r = r, d.a = radius, d.c1 = c;
  record(d);
}

void DrawRecorder::outline(ScreenRect r, float radius, float thickness, Color c) {
  Draw d;
  d.kind = Draw::Kind::Outline;
  d.r = r, d.a = radius, d.b = thickness, d.c1 = c;
  record(d);
}

void DrawRecorder::shadow(ScreenRect r, float radius, float blur, Color c) {
  Draw d;
  d.kind = Draw::Kind::Shadow;
  d.r = r, d.a = radius, d.b = blur, d.c1 = c;
  record(d);
}

void DrawRecorder::quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                        bool flipX, Color tint, bool opaque, bool snap) {
  Draw d;
  d.kind = Draw::Kind::Quad;
  d.texture = texture;
  d.hasSrc = src != nullptr;
  if (src)
    d.src = *src;
  d.r = dst, d.a = angle, d.flipX = flipX, d.c1 = tint, d.opaque = opaque, d.snap = snap;
  record(d);
}

void DrawRecorder::pie(TextureId texture, ScreenRect r, float amount, Color c) {
  Draw d;
  d.kind = Draw::Kind::Pie;
  d.texture = texture;
  d.r = r, d.a = amount, d.c1 = c;
  record(d);
}

void DrawRecorder::record(const Draw &d) {
  frame_.push_back(d);
  landed_.push_back(to_.landing(d));
}

void DrawRecorder::play(const Draw &d) {
  switch (d.kind) {
  case Draw::Kind::Gradient:
    to_.gradient(d.r, d.c1, d.c2);
    break;
  case Draw::Kind::RoundRect:
    to_.roundRect(d.r, d.a, d.c1);
    break;
  case Draw::Kind::Outline:
    to_.outline(d.r, d.a, d.b, d.c1);
    break;
  case Draw::Kind::Shadow:
    to_.shadow(d.r, d.a, d.b, d.c1);
    break;
  case Draw::Kind::Quad:
    to_.quad(d.texture, d.hasSrc ? &d.src : nullptr, d.r, d.a, d.flipX, d.c1, d.opaque, d.snap);
    break;
  case Draw::Kind::Pie:
    to_.pie(d.texture, d.r, d.a, d.c1);
    break;
  }
}

} // namespace plv
