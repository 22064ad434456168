#include "platform/Physics.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/World.hpp"

#include <cmath>

namespace plv {

Vec2 BoxCollider2D::min() const {
  Vec3 s = gameObject()->transform.lossyScale();
  Vec2 c = gameObject()->transform.position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
  return {c.x - std::fabs(size.x * s.x) * 0.5f, c.y - std::fabs(size.y * s.y) * 0.5f};
}

Vec2 BoxCollider2D::max() const {
  Vec3 s = gameObject()->transform.lossyScale();
  Vec2 c = gameObject()->transform.position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
  return {c.x + std::fabs(size.x * s.x) * 0.5f, c.y + std::fabs(size.y * s.y) * 0.5f};
}

bool BoxCollider2D::contains(Vec2 p) const {
  Vec2 a = min(), b = max();
  return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y;
}

Vec3 SphereCollider::center() const { return gameObject()->transform.position(); }

float SphereCollider::worldRadius() const {
  Vec3 s = gameObject()->transform.lossyScale();
  return radius * std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
}

RayHit2D Physics2D::Raycast(Vec2 origin, Vec2 dir, float distance, const BoxCollider2D *ignore) {
  RayHit2D best;
  float len = dir.length();
  if (len == 0)
    return best;
  Vec2 d = dir * (1 / len);
  float bestT = distance;
  World::get().eachOfType<BoxCollider2D>([&](BoxCollider2D *box) {
    if (box == ignore || !box->enabled)
      return;
    // Slab test; a ray starting inside a box meets it at distance 0.
    Vec2 lo = box->min(), hi = box->max();
    float t0 = 0, t1 = bestT;
    bool hit = true;
    for (int axis = 0; axis < 2 && hit; ++axis) {
      float o0 = axis ? origin.y : origin.x, dd = axis ? d.y : d.x;
      float l = axis ? lo.y : lo.x, h = axis ? hi.y : hi.x;
      if (std::fabs(dd) < 1e-9f) {
        hit = o0 >= l && o0 <= h;
      } else {
        float a = (l - o0) / dd, b = (h - o0) / dd;
        if (a > b)
          std::swap(a, b);
        t0 = std::fmax(t0, a);
        t1 = std::fmin(t1, b);
        hit = t0 <= t1;
      }
    }
    if (hit && t0 <= bestT && (!best || t0 < bestT)) {
      bestT = t0;
      best = {box, origin + d * t0, t0};
    }
  });
  return best;
}

BoxCollider2D *Physics2D::OverlapPoint(Vec2 p) {
  BoxCollider2D *best = nullptr;
  int bestOrder = 0;
  World::get().eachOfType<BoxCollider2D>(
      [&](BoxCollider2D *box) {
        if (!box->enabled || !box->contains(p))
          return;
        auto *sr = box->gameObject()->GetComponent<SpriteRenderer>();
        int order = sr ? sr->sortingOrder : 0;
        if (!best || order >= bestOrder) {
          best = box;
          bestOrder = order;
        }
      },
      true);
  return best;
}

RayHit Physics::Raycast(const Ray &ray, float maxDistance) {
  RayHit best;
  Vec3 dir = ray.direction.normalized();
  if (dir.length() == 0)
    return best;
  float bestT = maxDistance;
  World::get().eachOfType<SphereCollider>(
      [&](SphereCollider *s) {
        Vec3 oc = ray.origin - s->center();
        float r = s->worldRadius();
        float b = Vec3::Dot(oc, dir), c = Vec3::Dot(oc, oc) - r * r;
        float disc = b * b - c;
        if (disc < 0)
          return;
        float sq = std::sqrt(disc);
        float t = -b - sq;
        if (t < 0)
          t = -b + sq; // starts inside: where it leaves
        if (t < 0 || t > bestT)
          return;
        bestT = t;
        best = {s, ray.origin + dir * t, t};
      },
      true);
  return best;
}

} // namespace plv
