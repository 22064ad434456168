#include "quiz/SkipButtonLock.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

namespace plv {

SkipButtonLock::SkipButtonLock() { expose("CheckLevel", &SkipButtonLock::CheckLevel); }

void SkipButtonLock::OnEnable() { CheckLevel(); }

void SkipButtonLock::CheckLevel() {
  button = gameObject()->GetComponent<Button>();
  // Never made usable again here: once off, the button stays off.
  if (GameState::current().levelIndex >= 40)
    if (Button *b = button.get())
      b->interactable = false;
}

} // namespace plv
