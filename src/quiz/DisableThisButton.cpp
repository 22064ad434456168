#include "quiz/DisableThisButton.hpp"
#include "levelflow/SystemManager.hpp"

namespace plv {

DisableThisButton::DisableThisButton() { expose("CheckLevel", &DisableThisButton::CheckLevel); }

void DisableThisButton::OnEnable() { CheckLevel(); }

void DisableThisButton::CheckLevel() {
  b = gameObject()->GetComponent<Button>();
  // Never made usable again here: once off, the button stays off.
  if (SystemManager::counter >= 40)
    if (Button *button = b.get())
      button->interactable = false;
}

} // namespace plv
