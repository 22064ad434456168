// Physics: 2-D box colliders and ray casts, 3-D sphere colliders and camera rays.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Camera.hpp"

#include <optional>

namespace plv {

class GameObject;

// Axis-aligned box; its size follows the object's scale.
class BoxCollider2D : public Component {
public:
  Vec2 size{1, 1};
  Vec2 offset{};
  bool isTrigger = false;
  bool enabled = true;
  // World-space corners.
  Vec2 min() const;
  Vec2 max() const;
  bool contains(Vec2 p) const;
};

class SphereCollider : public Component {
public:
  float radius = 0.5f; // in local units; scaled by the largest axis of the object's scale
  Vec3 center() const;
  float worldRadius() const;
};

struct RayHit2D {
  BoxCollider2D *collider = nullptr;
  Vec2 point{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

struct RayHit {
  SphereCollider *collider = nullptr;
  Vec3 point{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
  // The nearest collider along the ray other than `ignore` (the caster's own); triggers count.
  static RayHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                          const BoxCollider2D *ignore = nullptr);
  // The topmost collider under a world point: highest sorting order, then latest created.
  static BoxCollider2D *OverlapPoint(Vec2 point);
};

class Physics {
public:
  // The nearest sphere the ray meets within `maxDistance`, at its near surface; a ray that
  // starts inside a sphere meets it where it leaves. The direction need not be unit length.
  static RayHit Raycast(const Ray &ray, float maxDistance = 1e30f);
};

} // namespace plv
