// PhaseSwitch: the main scene's phase machine (levelflow/LevelFlow) as the services below it
// see it. They set GameState::phase, then ask the machine to act on it.
#pragma once

namespace plv {

class PhaseSwitch {
public:
  virtual ~PhaseSwitch() = default;
  virtual void SwitchState() = 0;
};

} // namespace plv
