// Math: vectors, colours and rotations for the engine layer.
//
// Rotations are unit quaternions. Euler angles are in degrees and follow one convention
// everywhere: z degrees about the z axis, then x about x, then y about y, axes fixed in the
// world. Angles read back from a rotation lie in 0 .. 360.
#pragma once

#include <cmath>

namespace plv {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2 &) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
  // Moves `from` toward `to` by at most `maxStep`.
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  bool operator==(const Vec3 &) const = default;
  Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const;
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b);
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color &) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  // From a 0xRRGGBB literal, for the palette.
  static Color Hex(unsigned rgb, float alpha = 1);
  static Color HSV(float h, float s, float v);
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // z about z, then x about x, then y about y (world axes).
  static Quat Euler(float x, float y, float z);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Normalised linear interpolation along the shorter arc, factor clamped to 0 .. 1.
  static Quat Lerp(Quat a, Quat b, float t);
  // Rotation whose forward (+z) looks along `forward` with world up kept up.
  static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  // Equal when the dot product of the four components is above 0.999999.
  bool operator==(Quat o) const { return Dot(*this, o) > 0.999999f; }
  Vec3 eulerAngles() const;
  Quat normalized() const;
};

} // namespace plv
