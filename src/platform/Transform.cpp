#include "platform/Transform.hpp"
#include "platform/GameObject.hpp"

namespace plv {

Transform *Transform::parent() const {
  GameObject *p = owner_->parent();
  return p ? &p->transform : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 d = rotation().inverse() * (world - position());
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::position() const {
  Transform *p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
  Transform *p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Transform *p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
  Transform *p = parent();
  localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
  Transform *p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vec3 target) {
  Vec3 f = target - position();
  if (f.length() > 0)
    setRotation(Quat::LookRotation(f));
}

} // namespace plv
