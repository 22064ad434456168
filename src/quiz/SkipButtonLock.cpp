#include "quiz/SkipButtonLock.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

SkipButtonLock::SkipButtonLock() { expose("CheckLevel", &SkipButtonLock::CheckLevel); }

void SkipButtonLock::OnEnable() { CheckLevel(); }

void SkipButtonLock::CheckLevel() {
  b = gameObject()->GetComponent<Button>();
  // Never made usable again here: once off, the button stays off.
  if (GameState::current().levelIndex >= 40)
    if (Button *button = b.get())
      button->interactable = false;
}

} // namespace plv
