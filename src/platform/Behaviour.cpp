#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace plv {

bool Behaviour::call(std::string_view name) {
  for (auto &op : ops_)
    if (op.name == name) {
      op.fn();
      return true;
    }
  return false;
}

bool Behaviour::exposes(std::string_view name) const {
  for (auto &op : ops_)
    if (op.name == name)
      return true;
  return false;
}

void Behaviour::Invoke(std::string_view name, float delay) {
  if (!exposes(name))
    fatal("Invoke of unknown operation '" + std::string(name) + "' on " + gameObject()->name);
  World::get().invoke(this, std::string(name), delay);
}

void Behaviour::CancelInvoke() { World::get().cancelInvokes(this); }

bool Behaviour::IsInvoking(std::string_view name) const {
  return World::get().isInvoking(this, name);
}

void Behaviour::StartCoroutine(Task task) { World::get().startTask(this, {}, std::move(task)); }

void Behaviour::StartCoroutine(std::string_view name, Task task) {
  World::get().startTask(this, std::string(name), std::move(task));
}

void Behaviour::StopCoroutine(std::string_view name) { World::get().stopTasks(this, name); }

void Behaviour::StopAllCoroutines() { World::get().stopTasks(this); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled && gameObject() && gameObject()->activeInHierarchy();
}

} // namespace plv
