#include "platform/Tween.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace plv {

namespace Tween {

void Move(GameObject *object, Vec3 target, float duration) {
  Vec3 from = object->transform.position();
  float elapsed = 0;
  World::get().addTicker(object, [object, from, target, duration, elapsed](float dt) mutable {
    elapsed += dt;
    float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
    object->transform.setPosition(Vec3::Lerp(from, target, t));
    return t < 1;
  });
}

void Rotate(GameObject *object, Vec3 eulerTarget, float duration) {
  Quat from = object->transform.rotation();
  Quat to = Quat::Euler(eulerTarget);
  float elapsed = 0;
  World::get().addTicker(object, [object, from, to, duration, elapsed](float dt) mutable {
    elapsed += dt;
    float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
    object->transform.setRotation(Quat::Lerp(from, to, t));
    return t < 1;
  });
}

} // namespace Tween

} // namespace plv
