// Colour: the cues that tell things apart by colour alone stay apart for the common
// colour-vision deficiencies, simulated with the matrices of Machado, Oliveira and Fernandes
// (2009) at full severity. Right and wrong are never told by colour alone: the tick and the
// cross, the smiling and the sad face carry them, so they are not in this table.
#include "home/RecordsBoard.hpp"
#include "quiz/LevelSelector.hpp"
#include "scenes/Palette.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace plv;

namespace {

using Matrix = float[3][3];
struct Deficiency {
  const char *name;
  Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

float toLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIELAB (D65) of a linear RGB colour.
Vec3 lab(Vec3 l) {
  float x = (0.4124f * l.x + 0.3576f * l.y + 0.1805f * l.z) / 0.95047f;
  float y = 0.2126f * l.x + 0.7152f * l.y + 0.0722f * l.z;
  float z = (0.0193f * l.x + 0.1192f * l.y + 0.9505f * l.z) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// A colour as seen over the card it sits on, through a deficiency.
Vec3 seen(Color c, const Matrix &m) {
  Color over = {c.r * c.a + palette::Card.r * (1 - c.a), c.g * c.a + palette::Card.g * (1 - c.a),
                c.b * c.a + palette::Card.b * (1 - c.a), 1};
  float l[3] = {toLinear(over.r), toLinear(over.g), toLinear(over.b)};
  float o[3];
  for (int i = 0; i < 3; ++i)
    o[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0f, 1.0f);
  return lab({o[0], o[1], o[2]});
}

// CIE76 difference; 20 and more reads as two colours at a glance.
constexpr float kApart = 20;

} // namespace

TEST(Colour, CuesToldApartByColourStayApartForEveryCommonDeficiency) {
  struct Pair {
    const char *what;
    Color a, b;
  };
  std::vector<Pair> pairs;
  {
    Driver game;
    game.load("Levels");
    game.step();
    // The two time bars (also told apart by place and by the first board's tip).
    pairs.push_back({"level bar / per-tap bar",
                     game.anyObject("Countdown")->GetComponent<Slider>()->fillColor,
                     game.anyObject("AgainsstTime")->GetComponent<Slider>()->fillColor});
    auto *map = game.anyObject("MapPanel")->GetComponent<LevelSelector>();
    pairs.push_back({"map: done / next", map->doneColor, map->nextColor});
    pairs.push_back({"map: done / ahead", map->doneColor, map->aheadColor});
    pairs.push_back({"map: next / ahead", map->nextColor, map->aheadColor});
  }
  {
    Driver game;
    game.load("PlayField");
    game.step();
    auto *records = game.anyObject("RecordsPanel")->GetComponent<RecordsBoard>();
    pairs.push_back({"chart: 4 x 4 / 5 x 5", records->bar4Color, records->bar5Color});
  }
  for (const Pair &p : pairs)
    for (const Deficiency &d : kDeficiencies) {
      Vec3 a = seen(p.a, d.m), b = seen(p.b, d.m);
      EXPECT_GE((a - b).length(), kApart) << p.what << " for " << d.name;
    }
}
