#include "services/MuteToggle.hpp"
#include "levelflow/GameState.hpp"
#include "platform/GameObject.hpp"
#include "services/AudioManager.hpp"

namespace plv {

MuteToggle::MuteToggle() { expose("ToggleMute", &MuteToggle::ToggleMute); }

void MuteToggle::ToggleMute() {
  bool was = soundOn;
  soundOn = !soundOn;
  Image *face = button ? button->gameObject()->GetComponent<Image>() : nullptr;
  if (was) {
    if (face)
      face->sprite = mutedIcon;
    GameState::current().soundOn = false;
  } else {
    if (face)
      face->sprite = soundIcon;
    GameState::current().soundOn = true;
  }
}

} // namespace plv
