// MuteToggle: the mute toggle.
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
  bool soundOn = true; // this toggle's own idea of whether sound is on
  void ToggleMute();
};

} // namespace plv
