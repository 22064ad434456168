// Random: the engine's one seedable generator, with the same draws on every toolchain.
#pragma once

#include "platform/Math.hpp"

#include <cstdint>

namespace plv {

class Random {
public:
  static void seed(uint64_t s);
  // Integer in [a, b); a when b <= a.
  static int Range(int a, int b);
  // Float in [a, b], both ends included.
  static float Range(float a, float b);
  static float value(); // [0, 1]
  static Vec2 insideUnitCircle();
  // Hue, saturation and value each uniform in 0 .. 1, opaque.
  static Color ColorHSV();
  // The same, each within its own range (drawn in the same order, hue first).
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                        float valueMin, float valueMax);

private:
  static uint32_t next();
};

// A generator of its own with Random's numbers for the same seed, for draws that must not
// move the engine's one stream (and may run on any thread).
class RandomStream {
public:
  explicit RandomStream(uint64_t seed);
  uint32_t next();
  // Integer in [a, b); a when b <= a.
  int range(int a, int b);

private:
  uint32_t s_[4];
};

} // namespace plv
