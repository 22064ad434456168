#include "platform/Sprite.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace plv {

void Animator::Update() {
  time += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Events fire in order; a looping clip fires them again on each turn.
  while (fired_ < events.size() && time >= events[fired_].at) {
    const Event &e = events[fired_++];
    std::string op = e.operation;
    Ref<GameObject> self(gameObject());
    GameObject *target = e.target.empty() ? gameObject() : GameObject::Find(e.target);
    if (!target)
      fatal("animation event " + op + ": no active object named " + e.target);
    bool done = false;
    for (auto &c : target->components())
      if (auto *b = dynamic_cast<Behaviour *>(c.get()); b && b != this && b->call(op)) {
        done = true;
        break;
      }
    if (!done)
      fatal("animation event: " + target->name + " has no operation " + op);
    if (!self || !isActiveAndEnabled())
      return;
  }
  if (loop && length > 0 && time >= length) {
    time -= length;
    fired_ = 0;
  }
}

} // namespace plv
