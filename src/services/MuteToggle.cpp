#include "services/MuteToggle.hpp"
#include "levelflow/GameState.hpp"
#include "platform/GameObject.hpp"
#include "services/AudioManager.hpp"

namespace plv {

MuteToggle::MuteToggle() { expose("ToggleMute", &MuteToggle::ToggleMute); }

void MuteToggle::ToggleMute() {
  bool was = play;
  play = !play;
  Image *face = aa ? aa->gameObject()->GetComponent<Image>() : nullptr;
  if (was) {
    if (face)
      face->sprite = m;
    GameState::current().soundOn = false;
  } else {
    if (face)
      face->sprite = u;
    GameState::current().soundOn = true;
  }
}

} // namespace plv
