#include "platform/Math.hpp"

namespace plv {

Vec2 Vec2::MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  Vec2 d = to - from;
  float len = d.length();
  if (len <= maxStep || len == 0)
    return to;
  return from + d * (maxStep / len);
}

Vec3 Vec3::normalized() const {
  float len = length();
  return len > 1e-8f ? *this * (1.0f / len) : Vec3{};
}

Vec3 Vec3::Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Color Color::Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
          alpha};
}

Color Color::HSV(float h, float s, float v) {
  h = h - std::floor(h);
  float c = v * s, hp = h * 6, xx = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  int sector = static_cast<int>(hp) % 6;
  switch (sector) {
  case 0:
    r = c;
    g = xx;
    break;
  case 1:
    r = xx;
    g = c;
    break;
  case 2:
    g = c;
    b = xx;
    break;
  case 3:
    g = xx;
    b = c;
    break;
  case 4:
    r = xx;
    b = c;
    break;
  default:
    r = c;
    b = xx;
    break;
  }
  return {r + m, g + m, b + m, 1};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n.length() == 0)
    return Identity(); // no axis, no turn
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float ex, float ey, float ez) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f)
    return Identity();
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (Dot(a, b) < 0)
    b = {-b.x, -b.y, -b.z, -b.w};
  // Weighted sum rather than a + (b - a) t, so that t = 0 and t = 1 give the ends exactly.
  float u = 1 - t;
  Quat r{a.x * u + b.x * t, a.y * u + b.y * t, a.z * u + b.z * t, a.w * u + b.w * t};
  return r.normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length() == 0)
    return Identity();
  Vec3 r = Vec3::Cross(up, f).normalized();
  if (r.length() == 0)
    r = {1, 0, 0};
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0)
    r += 360.0f;
  if (r >= 360.0f)
    r -= 360.0f;
  return r == 0 ? 0.0f : r; // never -0
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz, from the rotation matrix: m12 = -sin x, and the pairs
  // (m02, m22), (m10, m11) are (sin y, cos y) and (sin z, cos z) times cos x.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m02 = 2 * (q.x * q.z + q.w * q.y), m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z), m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // x from atan2 rather than asin: asin loses most of its precision near +-90 degrees.
  float cosX = std::sqrt(m02 * m02 + m22 * m22);
  float ax = std::atan2(-m12, cosX), ay, az;
  if (cosX > 1e-4f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // x at +-90 degrees: y and z turn about the same axis; put the whole turn in y.
    float m20 = 2 * (q.x * q.z - q.w * q.y), m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    ay = std::atan2(-m20, m00);
    az = 0;
  }
  return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

} // namespace plv
