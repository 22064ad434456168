#include "platform/Tween.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace plv {

namespace Tween {

namespace {
// Runs `apply` with the eased fraction 0 .. 1 each frame of scaled time until it reaches 1.
template <class Apply> void over(GameObject *object, float duration, Apply apply) {
  float elapsed = 0;
  World::get().addTicker(object, [duration, elapsed, apply](float dt) mutable {
    elapsed += dt;
    float t = duration > 0 ? Clamp01(elapsed / duration) : 1;
    apply(t);
    return t < 1;
  });
}
} // namespace

void Move(GameObject *object, Vec3 target, float duration) {
  Vec3 from = object->transform.position();
  over(object, duration, [object, from, target](float t) {
    object->transform.setPosition(Vec3::Lerp(from, target, t));
  });
}

void Rotate(GameObject *object, Vec3 eulerTarget, float duration) {
  Quat from = object->transform.rotation();
  Quat to = Quat::Euler(eulerTarget);
  over(object, duration,
       [object, from, to](float t) { object->transform.setRotation(Quat::Lerp(from, to, t)); });
}

} // namespace Tween

} // namespace plv
