/*
 * Flips play on each MuteController() call, copies the new value to AudioManager::CanPlay and
 * changes the sprite to match if an Image is found.
 */
#include "services/FindAudio.hpp"
#include "platform/GameObject.hpp"
#include "services/AudioManager.hpp"

namespace plv {

FindAudio::FindAudio() { expose("MuteController", &FindAudio::MuteController); }

void FindAudio::MuteController() {
  bool was = play;
  play = !play;
  Image *face = aa ? aa->gameObject()->GetComponent<Image>() : nullptr;
  if (was) {
    if (face)
      face->sprite = m;
    AudioManager::CanPlay = false;
  } else {
    if (face)
      face->sprite = u;
    AudioManager::CanPlay = true;
  }
}

} // namespace plv
