// OnceTip: a tip that shows the first time its screen does, and never again once stored
// under its key (1). With `seconds` it leaves after that long; else it stays with its screen.
// One that holds the clock stops the game's clock while it explains and leaves at the
// player's first touch.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class OnceTip : public Behaviour {
public:
  std::string key; // "tip_quiz", "tip_challenge"
  float seconds = 0;
  bool holdsClock = false;

  // Every tip's key, the board's hand included, for "show the tips again".
  static constexpr const char *kKeys[] = {"tip_board", "tip_quiz", "tip_challenge"};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

private:
  float shownFor_ = 0;
};

} // namespace plv
