/*
 * Flips the stored reduced-motion setting and rewrites the label from it, on each press and
 * whenever the object is enabled.
 */
#include "services/MotionToggle.hpp"
#include "platform/LocalizedText.hpp"
#include "services/Comfort.hpp"

namespace plv {

void MotionToggle::ToggleMotion() {
  Comfort::setReduceMotion(!Comfort::reduceMotion());
  showState();
}

void MotionToggle::OnEnable() { showState(); }

void MotionToggle::showState() {
  LocalizedText::On(label.get(),
                    tr(Comfort::reduceMotion() ? "settings.motion_on" : "settings.motion_off"));
}

} // namespace plv
