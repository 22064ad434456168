// Damage: the rectangles of a target that a frame has to repaint. Added one by one (cut to the
// target), merged where they overlap or nearly do (or kept apart), and given up for the whole
// target once they cover most of it, where one whole repaint is cheaper than many pieces.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

#include <vector>

namespace plv {

class Damage {
public:
  // Nothing damaged yet on a target of w × h pixels.
  void reset(int w, int h);
  void add(PixelRect r);
  void wholeTarget() { whole_ = true; }
  // Merges what overlaps; true when the damage has become the whole target. `cutApart`: two
  // pieces that overlap where their bounds would hold much of neither stay two, the smaller
  // cut to its parts outside the larger (for an executor whose draws land alike in pieces side
  // by side: DrawExecutor::exactInPieces); otherwise they become one.
  bool merge(bool cutApart);

  // Every piece that `r` overlaps joined into one, and what that makes overlap joined too: for
  // a draw that costs most at each call (a turned picture, made whole at each), one call.
  void joinOver(const PixelRect &r);

  bool whole() const { return whole_; }
  bool empty() const { return !whole_ && rects_.empty(); }
  // The rectangles to repaint; the whole target as one when whole().
  std::vector<PixelRect> rects() const;

  static bool overlap(const PixelRect &a, const PixelRect &b);
  static PixelRect bounds(const PixelRect &a, const PixelRect &b);
  // Where a and b overlap; empty (all 0) where they do not.
  static PixelRect common(const PixelRect &a, const PixelRect &b);
  static long long area(const PixelRect &r) { return static_cast<long long>(r.w) * r.h; }

private:
  PixelRect cut(PixelRect r) const;

  int w_ = 0, h_ = 0;
  bool whole_ = false;
  std::vector<PixelRect> rects_;
};

} // namespace plv
