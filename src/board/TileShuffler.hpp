// TileShuffler: the tile mover. Each pass picks one tile at random to swap with a free neighbour;
// every mark is cleared 0.3 s later.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class TileShuffler : public Behaviour {
public:
  TileShuffler();
  void shuffle(int passes);
  void clearMarks();
};

} // namespace plv
