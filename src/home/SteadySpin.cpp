/*
 * Scales the turn by the frame's time, so its speed is independent of frame rate, and holds still
 * under reduced motion.
 */
#include "home/SteadySpin.hpp"
#include "services/Comfort.hpp"

namespace plv {

void SteadySpin::Update() {
  if (Comfort::reduceMotion())
    return;
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, e.z - kDegreesPerSecond * Time::deltaTime()});
}

} // namespace plv
