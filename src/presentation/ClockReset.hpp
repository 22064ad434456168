// ClockReset: sets the time scale back to 1 (bound to buttons that resume the game).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class ClockReset : public Behaviour {
public:
  ClockReset() { expose("ResetClock", &ClockReset::ResetClock); }
  void ResetClock();
};

} // namespace plv
