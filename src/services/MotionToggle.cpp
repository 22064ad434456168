#include "services/MotionToggle.hpp"
#include "services/Comfort.hpp"

namespace plv {

void MotionToggle::ToggleMotion() {
  Comfort::setReduceMotion(!Comfort::reduceMotion());
  showState();
}

void MotionToggle::OnEnable() { showState(); }

void MotionToggle::showState() {
  if (Text *t = label.get())
    t->text = Comfort::reduceMotion() ? "Reduce motion: on" : "Reduce motion: off";
}

} // namespace plv
