/*
 * Turns the object 23 degrees a second and fills the bar by a fifth a second, so an empty bar
 * takes about five seconds before LevelFlow hides the intro panel. Without a bar it only spins.
 */
#include "presentation/IntroSpinner.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Time.hpp"

namespace plv {

void IntroSpinner::Update() {
  float dt = Time::deltaTime();
  transform().setLocalEulerAngles(transform().localEulerAngles() + Vec3{0, 0, -23 * dt});
  Image *b = bar.get();
  if (!b)
    return;
  b->setFillAmount(b->fillAmount() + dt / 5);
  if (b->fillAmount() == 1)
    if (auto *flow = FindObjectOfType<LevelFlow>())
      flow->HideIntroPanel();
}

} // namespace plv
