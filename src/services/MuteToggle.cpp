#include "services/MuteToggle.hpp"
#include "state/GameState.hpp"

namespace plv {

MuteToggle::MuteToggle() { expose("ToggleMute", &MuteToggle::ToggleMute); }

void MuteToggle::ToggleMute() {
  GameState &game = GameState::current();
  game.soundOn = !game.soundOn;
  showState();
}

void MuteToggle::OnEnable() { showState(); }
// Panels shown by scale stay enabled: look each frame, it is one comparison.
void MuteToggle::Update() { showState(); }

void MuteToggle::showState() {
  Image *face = button ? button->gameObject()->GetComponent<Image>() : nullptr;
  if (!face)
    return;
  const Sprite &want = GameState::current().soundOn ? soundIcon : mutedIcon;
  if (!(face->sprite == want))
    face->sprite = want;
}

} // namespace plv
