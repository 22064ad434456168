// spriteHolder: a tile's faces and its wandering mark.
#pragma once

#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class spriteHolder : public Behaviour {
public:
  spriteHolder();
  std::vector<Sprite> image;
  int status = 1; // 1: may be swapped with; 0: picked to move in a pass not yet reset
  void Setpicture();
};

} // namespace plv
