// PauseSign: while the player has paused the level, shows the "Paused" sign and a veil over
// the board (a pause is no time to study it) and turns the pause button into a play button;
// a spent pause budget greys the button out.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class PauseBudget;

class PauseSign : public Behaviour {
public:
  Ref<PauseBudget> pause;
  Ref<GameObject> sign;
  Ref<GameObject> veil;
  Ref<Button> button;
  Sprite pauseIcon, playIcon;
  void Update() override;
};

} // namespace plv
