// Camera and Screen: the orthographic main camera and the screen it draws into.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"

namespace plv {

class Screen {
public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

private:
  static inline int width_ = 720, height_ = 1280;
};

struct Ray {
  Vec3 origin;
  Vec3 direction; // unit length
};

class Camera : public Behaviour {
public:
  float orthographicSize = 5; // half-height of the view in world units
  Color backgroundColor = Color::Hex(0x2b2d42);
  float aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }

  // Screen pixels (origin top-left) to world units on the z = 0 plane, and back.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // A ray from the camera's plane through a screen point, straight into the scene (+z).
  Ray ScreenPointToRay(Vec2 screen) const;
  // World units per screen pixel.
  float unitsPerPixel() const { return 2 * orthographicSize / Screen::height(); }

  // The first active camera of the scene.
  static Camera *main();
};

} // namespace plv
