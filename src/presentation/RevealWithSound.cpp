/*
 * On being enabled, activates the target if one is set, then plays the pop-up sound or logs that
 * no AudioManager was found.
 */
#include "presentation/RevealWithSound.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void RevealWithSound::OnEnable() {
  if (GameObject *t = target.get())
    t->SetActive(true);
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->popup();
  else
    Debug::Log("No Audio Manager in The Scene");
}

} // namespace plv
