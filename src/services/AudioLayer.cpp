/*
 * Calls popup() on the AudioManager, if one is found, whenever enabled.
 */
#include "services/AudioLayer.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void AudioLayer::OnEnable() {
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->popup();
}

} // namespace plv
