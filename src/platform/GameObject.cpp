#include "platform/GameObject.hpp"
#include "platform/World.hpp"

#include <algorithm>

namespace plv {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

void GameObject::refreshActivity() {
  const GameObject *p = parent();
  bool now = active_ && (!p || p->inHierarchy_);
  if (now == inHierarchy_)
    return;
  inHierarchy_ = now;
  for (auto &c : children_)
    if (GameObject *g = c.get())
      g->refreshActivity();
}

void GameObject::SetActive(bool value) {
  if (active_ == value)
    return;
  bool was = inHierarchy_;
  active_ = value;
  refreshActivity();
  if (was != inHierarchy_)
    World::get().activated(this, inHierarchy_);
}

std::vector<GameObject *> GameObject::children() const {
  std::vector<GameObject *> out;
  out.reserve(children_.size());
  for (auto &c : children_)
    if (GameObject *g = c.get())
      out.push_back(g);
  return out;
}

GameObject *GameObject::child(std::string_view childName) const {
  for (GameObject *c : children())
    if (c->name == childName)
      return c;
  return nullptr;
}

void GameObject::SetParent(GameObject *newParent, bool worldPositionStays) {
  Vec3 pos = transform.position();
  Quat rot = transform.rotation();
  Vec3 scale = transform.lossyScale();
  if (GameObject *old = parent()) {
    auto &siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), Ref<GameObject>(this)),
                   siblings.end());
  }
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  refreshActivity();
  if (worldPositionStays) {
    transform.setPosition(pos);
    transform.setRotation(rot);
    Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3{1, 1, 1};
    transform.localScale = {ps.x != 0 ? scale.x / ps.x : scale.x,
                            ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z};
  }
}

size_t GameObject::newKind() {
  static size_t kinds = 0;
  return ++kinds;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component *raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  componentsChanged();
  World::get().componentAdded(this, raw);
}

GameObject *GameObject::Find(std::string_view wanted) {
  World::get().walkedEveryObject();
  for (auto &o : World::get().objects())
    if (!o->destroyPending() && o->name == wanted && o->activeInHierarchy())
      return o.get();
  return nullptr;
}

std::vector<GameObject *> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
  std::vector<GameObject *> out;
  World::get().walkedEveryObject();
  for (auto &o : World::get().objects())
    if (!o->destroyPending() && o->tag == wanted && o->activeInHierarchy())
      out.push_back(o.get());
  return out;
}

} // namespace plv
