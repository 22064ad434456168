// Pixels: a picture in memory, ARGB8888 words (alpha in the top byte, straight alpha), rows
// top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace plv {

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  bool empty() const { return w <= 0 || h <= 0; }
};

} // namespace plv
