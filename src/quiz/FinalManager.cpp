/*
 * Chooses the picture each time the panel is enabled, so a language changed since the last showing
 * is picked up. Without a target image it does nothing.
 */
#include "quiz/FinalManager.hpp"
#include "quiz/DeviceLanguage.hpp"

namespace plv {

void FinalManager::OnEnable() {
  Image *picture = forground.get();
  if (!picture)
    return;
  switch (CurrentLanguage()) {
  case DeviceLanguage::English:
    picture->sprite = English;
    break;
  case DeviceLanguage::French:
    picture->sprite = Frensh;
    break;
  case DeviceLanguage::Spanish:
    picture->sprite = spain;
    break;
  case DeviceLanguage::Other:
    break;
  }
}

} // namespace plv
