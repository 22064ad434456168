#include "home/SteadySpin.hpp"

namespace plv {

void SteadySpin::Update() {
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, e.z - kDegreesPerSecond * Time::deltaTime()});
}

} // namespace plv
