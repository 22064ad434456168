// TileFaces: a tile's faces and its wandering mark.
#pragma once

#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class TileFaces : public Behaviour {
public:
  TileFaces();
  std::vector<Sprite> faces;
  int swapStatus = 1; // 1: may be swapped with; 0: picked to move in a pass not yet reset
  void ShowFace();
};

} // namespace plv
