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

bool Damage::merge(bool cutApart) {
  if (whole_)
    return true;
  // Pieces must not overlap: each piece is repainted once over what the target holds, and a
  // pixel repainted twice would blend twice. Two that overlap become one, or, where their
  // bounds would repaint much that neither holds (a balloon drifting across a pulsing button)
  // and the executor allows, the larger stays and the smaller keeps only its parts outside it.
  auto cutOff = [this](size_t keep, size_t cut) {
    const PixelRect a = rects_[keep], b = rects_[cut];
    rects_.erase(rects_.begin() + static_cast<long>(cut));
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
    const PixelRect parts[4] = {{b.x, b.y, b.w, a.y - b.y},
                                {b.x, a.y + a.h, b.w, b.y + b.h - a.y - a.h},
                                {b.x, top, a.x - b.x, bottom - top},
                                {a.x + a.w, top, b.x + b.w - a.x - a.w, bottom - top}};
    for (const PixelRect &p : parts)
      if (p.w > 0 && p.h > 0)
        rects_.push_back(p);
  };
  // Cutting may make pieces that meet others again; past this many rounds, what still
  // overlaps is joined whole.
  constexpr int kRounds = 64;
  for (int round = 0;; ++round) {
    bool changed = false;
    for (size_t i = 0; i < rects_.size() && !changed; ++i)
      for (size_t j = i + 1; j < rects_.size() && !changed; ++j) {
        const PixelRect a = rects_[i], b = rects_[j];
        const PixelRect u = bounds(a, b);
        const bool over = overlap(a, b);
        const long long held = area(a) + area(b) - area(common(a, b));
        if (area(u) <= held + kSlack || (over && (!cutApart || round >= kRounds))) {
          rects_[i] = u;
          rects_.erase(rects_.begin() + static_cast<long>(j));
          changed = true;
        } else if (over) {
          if (area(a) >= area(b))
            cutOff(i, j);
          else
            cutOff(j, i);
          changed = true;
        }
      }
    if (!changed)
      break;
  }
  long long covered = 0;
  for (const PixelRect &r : rects_)
    covered += area(r);
  if (rects_.size() > kMostPieces || covered >= kMostOfIt * w_ * h_)
    whole_ = true;
  return whole_;
}

void Damage::joinOver(const PixelRect &r) {
  if (whole_)
    return;
  PixelRect joined{};
  size_t n = 0;
  for (size_t i = 0; i < rects_.size();)
    if (overlap(rects_[i], r)) {
      joined = n++ ? bounds(joined, rects_[i]) : rects_[i];
      rects_.erase(rects_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  if (n == 0)
    return;
  rects_.push_back(joined);
  if (n > 1)
    merge(false);
}

std::vector<PixelRect> Damage::rects() const {
  if (whole_)
    return {PixelRect{0, 0, w_, h_}};
  return rects_;
}

} // namespace plv
