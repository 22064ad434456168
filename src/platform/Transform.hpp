// Transform: where a game object is, relative to its parent.
//
// Local position, rotation and scale are stored; world values are derived through the
// parent chain (scale is taken component-wise, which is exact for the unrotated 2-D boards
// and close enough for the globe's children).
#pragma once

#include "platform/Math.hpp"

namespace plv {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject *owner) : owner_(owner) {}

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
  void Rotate(Vec3 eulerDelta) { setEulerAngles(eulerAngles() + eulerDelta); }
  // Turns the forward (+z) axis toward a world point, world up kept up.
  void LookAt(Vec3 target);

  // Maps a local point of this transform's space to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject *gameObject() const { return owner_; }
  Transform *parent() const;

private:
  GameObject *owner_;
};

} // namespace plv
