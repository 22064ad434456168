#include "platform/ViewFit.hpp"

#include <algorithm>

namespace plv {

ViewRect FitView(int w, int h) {
  ViewRect v{0, 0, std::max(1, w), std::max(1, h)};
  if (static_cast<long long>(v.w) * 16 > static_cast<long long>(v.h) * 9) {
    v.w = std::max(1, v.h * 9 / 16);
    v.x = (w - v.w) / 2;
  }
  return v;
}

} // namespace plv
