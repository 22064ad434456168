/*
 * Spins the object 23 degrees a second and fills the bar; once full, it calls HideInroPanel on the
 * SystemManager.
 */
#include "presentation/rotateme.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Time.hpp"

namespace plv {

void rotateme::Update() {
  float dt = Time::deltaTime();
  transform().setLocalEulerAngles(transform().localEulerAngles() + Vec3{0, 0, -23 * dt});
  Image *b = bar.get();
  if (!b)
    return;
  // At 0.02 seconds a frame the bar gains 0.004, so filling it from empty takes about 250 frames.
  b->setFillAmount(b->fillAmount() + dt / 5);
  if (b->fillAmount() == 1)
    if (auto *sm = FindObjectOfType<SystemManager>())
      sm->HideInroPanel();
}

} // namespace plv
