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
  // Where the game's pixels sit in the window (a column in a wide window): hit-testing works
  // in the game's pixels, the trace reports window pixels.
  static int left() { return left_; }
  static int top() { return top_; }
  static void setOrigin(int x, int y) {
    left_ = x;
    top_ = y;
  }
  // A phone or tablet held sideways, as the backend tells (the game asks to be turned).
  static inline bool sideways = false;

private:
  static inline int width_ = 720, height_ = 1280;
  static inline int left_ = 0, top_ = 0;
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
