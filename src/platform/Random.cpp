#include "platform/Random.hpp"

#include <cmath>

namespace plv {

namespace {
// xoshiro128** : small, fast, and identical under libstdc++ and libc++.
uint32_t state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t &x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
void seedState(uint32_t (&st)[4], uint64_t s) {
  uint64_t a = splitmix(s), b = splitmix(s);
  st[0] = static_cast<uint32_t>(a);
  st[1] = static_cast<uint32_t>(a >> 32);
  st[2] = static_cast<uint32_t>(b);
  st[3] = static_cast<uint32_t>(b >> 32) | 1u;
}
uint32_t step(uint32_t (&st)[4]) {
  uint32_t result = rotl(st[1] * 5, 7) * 9;
  uint32_t t = st[1] << 9;
  st[2] ^= st[0];
  st[3] ^= st[1];
  st[1] ^= st[2];
  st[0] ^= st[3];
  st[2] ^= t;
  st[3] = rotl(st[3], 11);
  return result;
}
int inRange(uint32_t draw, int a, int b) {
  if (b <= a)
    return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(draw) * span) >> 32));
}
} // namespace

void Random::seed(uint64_t s) { seedState(state, s); }

uint32_t Random::next() { return step(state); }

int Random::Range(int a, int b) { return b <= a ? a : inRange(next(), a, b); }

RandomStream::RandomStream(uint64_t seed) { seedState(s_, seed); }

uint32_t RandomStream::next() { return step(s_); }

int RandomStream::range(int a, int b) { return b <= a ? a : inRange(next(), a, b); }

float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::insideUnitCircle() {
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1)
      return {x, y};
  }
}

Color Random::ColorHSV() { return Color::HSV(value(), value(), value()); }

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax) {
  float h = Lerp(hueMin, hueMax, value());
  float s = Lerp(saturationMin, saturationMax, value());
  float v = Lerp(valueMin, valueMax, value());
  return Color::HSV(h, s, v);
}

} // namespace plv
