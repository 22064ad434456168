/*
 * Looks up the AudioManager on every enable; without one, nothing plays.
 */
#include "services/PopupSound.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void PopupSound::OnEnable() {
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->popup();
}

} // namespace plv
