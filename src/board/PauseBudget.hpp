// PauseBudget: the next number to tap, the frame rate and time scale at scene start, and the
// player's limited pause.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class PauseBudget : public Behaviour {
public:
  PauseBudget();

  bool running = true; // running (true) or paused by this behaviour
  int pausesLeft = 3;  // pause budget: toggles are allowed while it is 0 or more

  void ResetBudget();
  void TogglePause();

  void Awake() override;
  void Start() override;
};

} // namespace plv
