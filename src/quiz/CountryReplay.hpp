// CountryReplay: a country done before, on the map panel's list; a tap plays its board and
// quiz again.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class CountryReplay : public Behaviour {
public:
  CountryReplay();
  int level = -1; // its place in the tour

  void Replay();
};

} // namespace plv
