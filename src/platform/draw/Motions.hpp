// Motions: what each named animator clip does to an object and its children when drawn.
//
// The engine advances an Animator's time and fires its events; drawing reads the pose here.
// Add a clip by adding a row to the table in Motions.cpp.
#pragma once

#include "platform/Math.hpp"

#include <string>

namespace plv {

class Animator;

struct Motion {
  float scale = 1;  // about the animated object's centre
  float scaleX = 1; // extra horizontal factor
  float alpha = 1;
  Vec2 offset{};   // canvas units, y up
  float angle = 0; // degrees, counter-clockwise
  bool identity() const {
    return scale == 1 && scaleX == 1 && alpha == 1 && offset == Vec2{} && angle == 0;
  }
};

class Motions {
public:
  // The pose of a clip at `time` seconds into a clip of `length` seconds.
  static Motion pose(const std::string &clip, float time, float length);
  static Motion of(const Animator &animator);
  static bool known(const std::string &clip);
};

} // namespace plv
