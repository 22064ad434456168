/*
 * Flips the stored vibration setting on a press, then redraws label and button from it. Without
 * haptics the button is disabled and presses change nothing.
 */
#include "services/VibrationToggle.hpp"
#include "platform/Haptics.hpp"
#include "platform/LocalizedText.hpp"
#include "services/Comfort.hpp"

namespace plv {

void VibrationToggle::ToggleVibration() {
  if (!Haptics::available())
    return;
  Comfort::setVibration(!Comfort::vibration());
  // Read after the flip, so only switching on gives the sample buzz.
  if (Comfort::vibration())
    Haptics::buzz(0.1f); // what it feels like
  showState();
}

void VibrationToggle::OnEnable() { showState(); }

void VibrationToggle::showState() {
  if (auto *b = gameObject()->GetComponent<Button>())
    b->interactable = Haptics::available();
  LocalizedText::On(label.get(), tr(!Haptics::available()  ? "settings.no_vibration"
                                    : Comfort::vibration() ? "settings.vibration_on"
                                                           : "settings.vibration_off"));
}

} // namespace plv
