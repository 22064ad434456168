#include "services/VibrationToggle.hpp"
#include "platform/Haptics.hpp"
#include "services/Comfort.hpp"

namespace plv {

void VibrationToggle::ToggleVibration() {
  if (!Haptics::available())
    return;
  Comfort::setVibration(!Comfort::vibration());
  if (Comfort::vibration())
    Haptics::buzz(0.1f); // what it feels like
  showState();
}

void VibrationToggle::OnEnable() { showState(); }

void VibrationToggle::showState() {
  if (auto *b = gameObject()->GetComponent<Button>())
    b->interactable = Haptics::available();
  if (Text *t = label.get())
    t->text = !Haptics::available()  ? "No vibration here"
              : Comfort::vibration() ? "Vibration: on"
                                     : "Vibration: off";
}

} // namespace plv
