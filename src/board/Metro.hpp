// Metro: the tile mover. Each pass picks one tile at random to swap with a free neighbour;
// every mark is cleared 0.3 s later.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class Metro : public Behaviour {
public:
  Metro();
  void tikrar(int reapets);
  void restetthem();
};

} // namespace plv
