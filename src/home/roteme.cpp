/*
 * Turns its object about z, scaled by frame time.
 */
#include "home/roteme.hpp"

namespace plv {

void roteme::Update() {
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, e.z - kDegreesPerSecond * Time::deltaTime()});
}

} // namespace plv
