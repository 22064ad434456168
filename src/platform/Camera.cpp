#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace plv {

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  Vec3 c = gameObject()->transform.position();
  float h = orthographicSize, w = orthographicSize * aspect();
  float x = (s.x / Screen::width()) * 2 - 1;
  float y = 1 - (s.y / Screen::height()) * 2;
  return {c.x + x * w, c.y + y * h, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 p) const {
  Vec3 c = gameObject()->transform.position();
  float h = orthographicSize, w = orthographicSize * aspect();
  float x = (p.x - c.x) / w, y = (p.y - c.y) / h;
  return {(x + 1) * 0.5f * Screen::width(), (1 - y) * 0.5f * Screen::height()};
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  Vec3 p = ScreenToWorldPoint(s);
  p.z = gameObject()->transform.position().z;
  return {p, {0, 0, 1}};
}

Camera *Camera::main() { return FindObjectOfType<Camera>(); }

} // namespace plv
