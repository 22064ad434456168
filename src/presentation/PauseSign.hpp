// PauseSign: shows its sign while the player has paused the level, so a frozen board reads
// as a pause and not as a hang.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class PauseBudget;

class PauseSign : public Behaviour {
public:
  Ref<PauseBudget> pause;
  Ref<GameObject> sign;
  void Update() override;
};

} // namespace plv
