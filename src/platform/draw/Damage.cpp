#include "platform/draw/Damage.hpp"

#include <algorithm>

namespace plv {

namespace {
// Two pieces closer than this (pixels that joining them would repaint for nothing) are one:
// every piece repaints each draw it meets, the backdrop at least.
constexpr long long kSlack = 32 * 32;
// Beyond this share of the target, or this many pieces, the whole target is repainted.
constexpr double kMostOfIt = 0.6;
constexpr size_t kMostPieces = 24;
} // namespace

void Damage::reset(int w, int h) {
  w_ = w;
  h_ = h;
  whole_ = false;
  rects_.clear();
}

PixelRect Damage::cut(PixelRect r) const {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, w_), y1 = std::min(r.y + r.h, h_);
  if (x1 <= x0 || y1 <= y0)
    return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void Damage::add(PixelRect r) {
  r = cut(r);
  if (!whole_ && r.w > 0)
    rects_.push_back(r);
}

bool Damage::overlap(const PixelRect &a, const PixelRect &b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect Damage::common(const PixelRect &a, const PixelRect &b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0)
    return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Damage::bounds(const PixelRect &a, const PixelRect &b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Damage::merge() {
  if (whole_)
    return true;
  // Pieces that overlap must become one: each piece is repainted once over what the target
  // holds, and a pixel repainted twice would blend twice.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        PixelRect u = bounds(rects_[i], rects_[j]);
        if (overlap(rects_[i], rects_[j]) ||
            area(u) <= area(rects_[i]) + area(rects_[j]) + kSlack) {
          rects_[i] = u;
          rects_.erase(rects_.begin() + static_cast<long>(j));
          joined = true;
          j = i;
        }
      }
  }
  long long covered = 0;
  for (const PixelRect &r : rects_)
    covered += area(r);
  if (rects_.size() > kMostPieces || covered >= kMostOfIt * w_ * h_)
    whole_ = true;
  return whole_;
}

std::vector<PixelRect> Damage::rects() const {
  if (whole_)
    return {PixelRect{0, 0, w_, h_}};
  return rects_;
}

} // namespace plv
