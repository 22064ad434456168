// Tween: moves an object's position or rotation to a target over a duration, linearly, in
// scaled time. A tween belongs to its object and ends with it.
#pragma once

#include "platform/Math.hpp"

namespace plv {

class GameObject;

namespace Tween {
void Move(GameObject *object, Vec3 target, float duration);
void Rotate(GameObject *object, Vec3 eulerTarget, float duration);
} // namespace Tween

} // namespace plv
