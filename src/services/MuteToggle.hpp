// MuteToggle: the sound switch's button. It always shows the state the game is in, whichever
// scene turned the sound off.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class MuteToggle : public Behaviour {
public:
  MuteToggle();
  Sprite mutedIcon; // shown while muted
  Sprite soundIcon; // shown while sound is on
  Ref<Button> button;
  void ToggleMute();
  void OnEnable() override;
  void Update() override;

private:
  void showState();
};

} // namespace plv
