// MuteToggle: the mute toggle.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class MuteToggle : public Behaviour {
public:
  MuteToggle();
  Sprite m; // shown while muted
  Sprite u; // shown while sound is on
  Ref<Button> aa;
  bool play = true; // this toggle's own idea of whether sound is on
  void ToggleMute();
};

} // namespace plv
