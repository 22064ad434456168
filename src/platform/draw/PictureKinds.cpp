#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/DrawExecutor.hpp"
#include "platform/draw/Raster.hpp"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace plv {

namespace {

// The game's palette (bright and flat), with a few shades for depth.
const Color kCard = Color::Hex(0xfffaf0);
const Color kCardLip = Color::Hex(0xd8c39c);
const Color kInk = Color::Hex(0x023047);
const Color kOcean = Color::Hex(0x219ebc);
const Color kSun = Color::Hex(0xffb703);
const Color kSunLight = Color::Hex(0xffd166);
const Color kAccent = Color::Hex(0xfb8500);
const Color kMint = Color::Hex(0x06d6a0);
const Color kMintLip = Color::Hex(0x049a74);
const Color kRose = Color::Hex(0xef476f);
const Color kRoseLip = Color::Hex(0xb83152);
const Color kWhite = Color::White();
const Color kOceanLip = Color::Hex(0x16718a);
const Color kNight = Color::Hex(0x023047);
const Color kLeaf = Color::Hex(0x8ac926);
const Color kForest = Color::Hex(0x4c7a1c);

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Raster::Distance outside(Raster::Distance d) {
  return [d = std::move(d)](float x, float y) { return -d(x, y); };
}

// A rounded face with a darker lip along its bottom edge, the lip kept out from under the
// face so a translucent face lets the flag through evenly.
void tileBody(Raster &r, Color face, Color lip, float faceAlpha) {
  float s = static_cast<float>(r.width());
  float radius = 0.2f * s, lipH = 0.075f * s, inset = 0.01f * s;
  auto body = Raster::roundRect(inset, inset, s - 2 * inset, s - 2 * inset, radius);
  auto top = Raster::roundRect(inset, inset, s - 2 * inset, s - 2 * inset - lipH, radius);
  r.paint(Raster::intersect(body, outside(top)), withAlpha(lip, 0.95f));
  r.paint(top, withAlpha(face, faceAlpha));
  // A soft highlight along the top edge.
  auto shine = Raster::roundRect(inset + 0.06f * s, inset + 0.035f * s, s - 2 * inset - 0.12f * s,
                                 0.05f * s, 0.025f * s);
  r.paint(shine, withAlpha(kWhite, 0.35f));
}

void number(Raster &r, int n, DrawExecutor &draw, Color ink = kInk) {
  float s = static_cast<float>(r.width());
  std::string text = std::to_string(n);
  float px = s * (text.size() <= 2 ? 0.54f : 0.4f);
  Pixels g = draw.glyphs(text, static_cast<int>(px), true);
  if (g.empty())
    return;
  float faceCentre = (s - 0.075f * s) * 0.5f;
  float x = (s - g.w) * 0.5f, y = faceCentre - g.h * 0.5f;
  r.blit(g, x, y + 0.03f * s, withAlpha(kInk, 0.18f)); // a soft drop under the digits
  r.blit(g, x, y, ink);
}

void paintTile(Raster &r, int n, DrawExecutor &draw) {
  tileBody(r, kCard, kCardLip, 0.9f);
  number(r, n, draw);
}

void paintDone(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  tileBody(r, kMint, kMintLip, 0.7f);
  float t = 0.11f * s;
  auto tick = Raster::unite(Raster::capsule({0.29f * s, 0.47f * s}, {0.44f * s, 0.62f * s}, t),
                            Raster::capsule({0.44f * s, 0.62f * s}, {0.71f * s, 0.33f * s}, t));
  r.paint(Raster::grow(tick, 0.012f * s), withAlpha(kMintLip, 0.5f));
  r.paint(tick, kWhite);
}

void paintWrong(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  tileBody(r, kRose, kRoseLip, 0.92f);
  float t = 0.11f * s, a = 0.31f * s, b = 0.65f * s;
  auto cross = Raster::unite(Raster::capsule({a, a - 0.02f * s}, {b, b - 0.02f * s}, t),
                             Raster::capsule({b, a - 0.02f * s}, {a, b - 0.02f * s}, t));
  r.paint(cross, kWhite);
}

void paintBurst(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  for (int i = 0; i < 16; ++i) {
    float a = 2 * kPi * i / 16;
    bool longRay = i % 2 == 0;
    float r0 = (longRay ? 0.2f : 0.22f) * s, r1 = (longRay ? 0.47f : 0.35f) * s;
    Vec2 d{std::sin(a), -std::cos(a)};
    Vec2 ends[] = {{c + d.x * r0, c + d.y * r0}, {c + d.x * r1, c + d.y * r1}};
    float t = (longRay ? 0.06f : 0.04f) * s;
    r.paintIn(
        r.around(ends, 2, t * 0.5f + 0.5f),
        [&](float x, float y) { return Raster::capsuleDistance(ends[0], ends[1], t, x, y); },
        longRay ? kSun : withAlpha(kWhite, 0.9f));
  }
  r.paintIn(r.around(c, c, c, c, 0.24f * s), Raster::circle(c, c, 0.2f * s),
            withAlpha(kSunLight, 0.55f), 0.08f * s);
  r.paintIn(r.around(c, c, c, c, 0.1675f * s + 0.5f), Raster::ring(c, c, 0.15f * s, 0.035f * s),
            kSun);
  r.paintIn(r.around(c, c, c, c, 0.08f * s + 0.5f), Raster::circle(c, c, 0.08f * s), kWhite);
}

void paintSpinner(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  const int dots = 10;
  for (int i = 0; i < dots; ++i) {
    float k = static_cast<float>(i) / (dots - 1);
    float a = 2 * kPi * i / dots;
    float rad = (0.045f + 0.045f * k) * s;
    float x0 = c + std::sin(a) * 0.37f * s, y0 = c - std::cos(a) * 0.37f * s;
    r.paintIn(
        r.around(x0, y0, x0, y0, rad + 0.5f),
        [&](float x, float y) { return Raster::circleDistance(x0, y0, rad, x, y); },
        withAlpha(kAccent, 0.25f + 0.75f * k));
  }
}

std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner) {
  std::vector<Vec2> p;
  for (int i = 0; i < 10; ++i) {
    float a = kPi * i / 5;
    float rad = i % 2 == 0 ? outer : inner;
    p.push_back({cx + std::sin(a) * rad, cy - std::cos(a) * rad});
  }
  return p;
}

void paintStar(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  auto star =
      Raster::grow(Raster::polygon(starPoints(c, c + 0.03f * s, 0.4f * s, 0.19f * s)), 0.035f * s);
  r.paint(Raster::grow(star, 0.03f * s), kAccent);
  r.paint(star, kSun);
  r.paintInside(Raster::intersect(star, Raster::circle(c - 0.1f * s, c - 0.12f * s, 0.2f * s)),
                withAlpha(kSunLight, 0.8f), 0.12f * s);
}

void paintGlobe(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f, rad = 0.46f * s;
  auto disc = Raster::circle(c, c, rad);
  r.paint(Raster::grow(disc, 0.02f * s), withAlpha(kInk, 0.35f));
  r.paint(disc, kOcean);
  // Two continents of a few round lumps each, green with a darker coast.
  struct Lump {
    float x, y, r;
  };
  const Lump lumps[] = {{-0.17f, -0.17f, 0.14f}, {-0.04f, -0.26f, 0.08f}, {-0.12f, 0.02f, 0.08f},
                        {-0.07f, 0.13f, 0.06f},  {0.2f, 0.06f, 0.11f},    {0.24f, 0.2f, 0.07f},
                        {0.27f, -0.16f, 0.05f}};
  Raster::Distance land = Raster::circle(c + lumps[0].x * s, c + lumps[0].y * s, lumps[0].r * s);
  for (const Lump &l : lumps)
    land = Raster::unite(land, Raster::circle(c + l.x * s, c + l.y * s, l.r * s));
  r.paint(Raster::intersect(Raster::grow(land, 0.015f * s), disc), kForest);
  r.paint(Raster::intersect(land, disc), kLeaf);
  r.paint(Raster::intersect(Raster::ring(c, c, rad * 0.55f, 0.015f * s), disc),
          withAlpha(kWhite, 0.3f));
  r.paint(Raster::intersect(Raster::capsule({c, c - rad}, {c, c + rad}, 0.015f * s), disc),
          withAlpha(kWhite, 0.3f));
  r.paint(Raster::intersect(Raster::capsule({c - rad, c}, {c + rad, c}, 0.015f * s), disc),
          withAlpha(kWhite, 0.3f));
  r.paintInside(Raster::circle(c - 0.16f * s, c - 0.18f * s, 0.2f * s), withAlpha(kWhite, 0.18f),
                0.2f * s);
}

Raster::Distance speaker(float s) {
  auto body = Raster::roundRect(0.14f * s, 0.37f * s, 0.18f * s, 0.26f * s, 0.04f * s);
  auto cone = Raster::polygon(
      {{0.28f * s, 0.37f * s}, {0.5f * s, 0.2f * s}, {0.5f * s, 0.8f * s}, {0.28f * s, 0.63f * s}});
  return Raster::grow(Raster::unite(body, cone), 0.015f * s);
}

void paintSoundOn(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  r.paint(speaker(s), kWhite);
  for (float rad : {0.14f, 0.27f})
    r.paint(Raster::arc(0.52f * s, 0.5f * s, rad * s, 0.065f * s, kPi * 0.27f, kPi * 0.73f),
            kWhite);
}

void paintSoundOff(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  r.paint(speaker(s), kWhite);
  float t = 0.065f * s;
  r.paint(Raster::unite(Raster::capsule({0.62f * s, 0.38f * s}, {0.84f * s, 0.62f * s}, t),
                        Raster::capsule({0.62f * s, 0.62f * s}, {0.84f * s, 0.38f * s}, t)),
          kWhite);
}

// A lit ball, white so that a material colour tints it (a sphere is drawn flat).
void paintSphere(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  auto disc = Raster::circle(c, c, 0.48f * s);
  r.paint(disc, Color::Hex(0xb8c4cc));
  r.paintInside(Raster::circle(c - 0.08f * s, c - 0.08f * s, 0.36f * s), Color::Hex(0xe6ecef),
                0.25f * s);
  r.paintInside(Raster::circle(c - 0.16f * s, c - 0.17f * s, 0.12f * s), kWhite, 0.16f * s);
}

// The challenge's tiles: white, with an ocean-blue number and lip (no flag behind them).
void paintChallengeTile(Raster &r, int n, DrawExecutor &draw) {
  tileBody(r, kWhite, kOceanLip, 1.0f);
  number(r, n, draw, kOcean);
}

// A round face on a tile: two eyes and a smile (or a frown).
void face(Raster &r, Color body, Color lip, bool happy) {
  float s = static_cast<float>(r.width());
  tileBody(r, body, lip, 1.0f);
  float eyeY = 0.36f * s, t = 0.075f * s;
  r.paint(Raster::circle(0.35f * s, eyeY, 0.055f * s), kWhite);
  r.paint(Raster::circle(0.61f * s, eyeY, 0.055f * s), kWhite);
  float cy = happy ? 0.44f * s : 0.74f * s;
  float a0 = happy ? kPi * 0.62f : kPi * 1.7f, a1 = happy ? kPi * 1.38f : kPi * 2.3f;
  r.paint(Raster::arc(0.48f * s, cy, 0.2f * s, t, a0, a1), kWhite);
}

void paintFaceWin(Raster &r, int, DrawExecutor &) { face(r, kMint, kMintLip, true); }
void paintFaceLose(Raster &r, int, DrawExecutor &) { face(r, kRose, kRoseLip, false); }

// The mark over the next tile: a bright ring, white so the view's colour tints it.
void paintHintRing(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  r.paint(Raster::ring(c, c, 0.42f * s, 0.06f * s), withAlpha(kWhite, 0.45f), 0.06f * s);
  r.paint(Raster::ring(c, c, 0.42f * s, 0.055f * s), kWhite);
}

void paintBulb(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  auto glass = Raster::unite(Raster::circle(c, 0.4f * s, 0.25f * s),
                             Raster::polygon({{0.36f * s, 0.5f * s},
                                              {0.64f * s, 0.5f * s},
                                              {0.6f * s, 0.7f * s},
                                              {0.4f * s, 0.7f * s}}));
  r.paint(Raster::grow(glass, 0.035f * s), kNight);
  r.paint(glass, kWhite);
  r.paintInside(Raster::circle(0.42f * s, 0.33f * s, 0.08f * s), kSunLight, 0.05f * s);
  for (float y : {0.76f, 0.84f})
    r.paint(Raster::capsule({0.41f * s, y * s}, {0.59f * s, y * s}, 0.055f * s), kNight);
  r.paint(Raster::capsule({0.46f * s, 0.91f * s}, {0.54f * s, 0.91f * s}, 0.05f * s), kNight);
}

// A video: a white screen with a play mark.
void paintVideo(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  r.paint(Raster::roundRect(0.1f * s, 0.2f * s, 0.8f * s, 0.6f * s, 0.14f * s), kWhite);
  r.paint(Raster::grow(Raster::polygon(
                           {{0.42f * s, 0.36f * s}, {0.64f * s, 0.5f * s}, {0.42f * s, 0.64f * s}}),
                       0.02f * s),
          kOcean);
}

// A paper plane flying right, white with a shaded fold.
void paintPlane(Raster &r, int, DrawExecutor &) {
  float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  auto at = [&](float x, float y) { return Vec2{x * w, y * h}; };
  auto top = Raster::polygon({at(0.06f, 0.46f), at(0.95f, 0.2f), at(0.4f, 0.6f)});
  auto fold = Raster::polygon({at(0.4f, 0.6f), at(0.95f, 0.2f), at(0.5f, 0.84f)});
  auto tail = Raster::polygon({at(0.4f, 0.6f), at(0.5f, 0.84f), at(0.3f, 0.72f)});
  float u = std::min(w, h);
  r.paint(Raster::grow(Raster::unite(Raster::unite(top, fold), tail), 0.05f * u), kNight);
  r.paint(top, kWhite);
  r.paint(fold, Color::Hex(0xd7e9f2));
  r.paint(tail, Color::Hex(0xa9c9d8));
}

// A hand pointing up, white with a dark edge: the fingertip is the top middle of the picture.
void paintHand(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  auto at = [&](float x, float y) { return Vec2{x * s, y * s}; };
  auto hand =
      Raster::unite(Raster::capsule(at(0.5f, 0.1f), at(0.5f, 0.55f), 0.1f * s),
                    Raster::roundRect(0.36f * s, 0.45f * s, 0.42f * s, 0.45f * s, 0.14f * s));
  for (float x : {0.62f, 0.72f})
    hand = Raster::unite(hand, Raster::capsule(at(x, 0.5f), at(x, 0.62f), 0.075f * s));
  hand = Raster::unite(hand, Raster::capsule(at(0.4f, 0.66f), at(0.24f, 0.5f), 0.075f * s));
  r.paint(Raster::grow(hand, 0.04f * s), kNight);
  r.paint(hand, kWhite);
}

void paintCloud(Raster &r, int, DrawExecutor &) {
  float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  auto puff = [&](float x, float y, float rad) { return Raster::circle(x * w, y * h, rad * h); };
  auto cloud = Raster::unite(
      Raster::unite(puff(0.3f, 0.6f, 0.24f), puff(0.5f, 0.42f, 0.32f)),
      Raster::unite(puff(0.72f, 0.58f, 0.24f),
                    Raster::roundRect(0.14f * w, 0.55f * h, 0.72f * w, 0.3f * h, 0.15f * h)));
  r.paint(Raster::grow(cloud, 0.03f * h), withAlpha(kOcean, 0.18f), 0.06f * h);
  r.paint(cloud, kWhite);
  r.paintInside(Raster::roundRect(0.1f * w, 0.72f * h, 0.8f * w, 0.2f * h, 0.1f * h),
                Color::Hex(0xe3f1f8));
}

// Light from behind: narrow wedges round the centre fading outward, white so the view's
// colour tints them.
void paintRays(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n, half = kPi / n * 0.45f;
    Vec2 wedge[] = {{c, c},
                    {c + std::sin(a - half) * 0.5f * s, c - std::cos(a - half) * 0.5f * s},
                    {c + std::sin(a + half) * 0.5f * s, c - std::cos(a + half) * 0.5f * s}};
    r.paintConvex(wedge, 3, kWhite);
  }
  // Full strength to 40% of the radius, then fading to nothing at the rim (a mask keeps
  // what lies at distance <= 0.5 - coverage).
  r.maskIn(r.around(c, c, c, c, 0.5f * s), [c, s](float x, float y) {
    float d = Raster::circleDistance(c, c, 0, x, y) / (0.5f * s);
    return 0.5f - Clamp01((1 - d) / 0.6f);
  });
}

// A balloon on a string, pale grey and white so the view's colour tints it.
void paintBalloon(Raster &r, int, DrawExecutor &) {
  float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  float cx = 0.5f * w, cy = 0.36f * h, rx = 0.44f * w, ry = 0.34f * h;
  auto ellipse = [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
  };
  r.paint(Raster::capsule({cx, cy + ry}, {cx - 0.06f * w, 0.97f * h}, 0.025f * w),
          Color::Hex(0x8a9aa5));
  r.paint(Raster::polygon({{cx - 0.07f * w, cy + ry + 0.05f * h},
                           {cx + 0.07f * w, cy + ry + 0.05f * h},
                           {cx, cy + ry - 0.02f * h}}),
          Color::Hex(0xc8d0d6));
  r.paint(ellipse, Color::Hex(0xd2d8dd));
  r.paintInside(Raster::circle(cx - 0.14f * w, cy - 0.12f * h, 0.12f * w), kWhite, 0.12f * w);
}

// The last panel's picture: the globe with a ribbon bearing the caption the game gives.
void paintFinal(Raster &r, const std::string &words, DrawExecutor &draw) {
  float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  float c = w * 0.5f, rad = 0.36f * h, cy = 0.42f * h;
  // Light behind the globe.
  for (int i = 0; i < 12; ++i) {
    float a = 2 * kPi * i / 12, half = kPi / 12 * 0.5f;
    Vec2 wedge[] = {{c, cy},
                    {c + std::sin(a - half) * 0.9f * h, cy - std::cos(a - half) * 0.9f * h},
                    {c + std::sin(a + half) * 0.9f * h, cy - std::cos(a + half) * 0.9f * h}};
    r.paintConvex(wedge, 3, withAlpha(kSunLight, 0.35f));
  }
  r.maskIn(r.around(c, cy, c, cy, 0.5f * h), [c, cy, h](float x, float y) {
    return 0.5f - Clamp01((1 - Raster::circleDistance(c, cy, 0, x, y) / (0.5f * h)) / 0.5f);
  });
  Raster globe = Raster::band(static_cast<int>(2 * rad), static_cast<int>(2 * rad));
  int top0 = static_cast<int>(std::lround(cy - rad)); // where blit puts its first row
  globe.paintRows(r.rowBegin() - top0, r.rowEnd() - top0);
  PictureKinds::paint("globe", 0, globe, draw);
  r.blit(globe.toPixels(), c - rad, cy - rad);
  // The ribbon, its ends folded behind.
  float top = 0.68f * h, bh = 0.2f * h;
  for (float side : {-1.0f, 1.0f}) {
    float x0 = c + side * 0.3f * w, x1 = c + side * 0.47f * w;
    r.paint(Raster::polygon({{x0, top + 0.05f * h},
                             {x1, top + 0.05f * h},
                             {x1 - side * 0.05f * w, top + 0.05f * h + bh * 0.5f},
                             {x1, top + 0.05f * h + bh},
                             {x0, top + 0.05f * h + bh}}),
            kAccent);
  }
  r.paint(Raster::roundRect(c - 0.36f * w, top, 0.72f * w, bh, 0.03f * h), kRose);
  if (words.empty())
    return;
  Pixels t = draw.glyphs(words, static_cast<int>(bh * 0.6f), true);
  if (t.empty())
    return;
  float scale = std::min(1.0f, 0.66f * w / static_cast<float>(t.w));
  if (scale < 1)
    t = draw.glyphs(words, static_cast<int>(bh * 0.6f * scale), true);
  if (!t.empty())
    r.blit(t, c - t.w * 0.5f, top + (bh - t.h) * 0.5f);
}

// White marks on nothing, for answers and anything else that says right or wrong.
void paintCheck(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), t = 0.16f * s;
  r.paint(Raster::unite(Raster::capsule({0.18f * s, 0.52f * s}, {0.4f * s, 0.74f * s}, t),
                        Raster::capsule({0.4f * s, 0.74f * s}, {0.82f * s, 0.28f * s}, t)),
          kWhite);
}

void paintCross(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), t = 0.16f * s;
  r.paint(Raster::unite(Raster::capsule({0.22f * s, 0.22f * s}, {0.78f * s, 0.78f * s}, t),
                        Raster::capsule({0.78f * s, 0.22f * s}, {0.22f * s, 0.78f * s}, t)),
          kWhite);
}

// The pause button's two faces: two bars while the game runs, a play mark while it is paused.
void paintPause(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  r.paint(Raster::unite(Raster::roundRect(0.24f * s, 0.2f * s, 0.18f * s, 0.6f * s, 0.06f * s),
                        Raster::roundRect(0.58f * s, 0.2f * s, 0.18f * s, 0.6f * s, 0.06f * s)),
          kWhite);
}

void paintPlay(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width());
  r.paint(Raster::grow(
              Raster::polygon({{0.3f * s, 0.2f * s}, {0.8f * s, 0.5f * s}, {0.3f * s, 0.8f * s}}),
              0.04f * s),
          kWhite);
}

// A four-pointed twinkle, white so that a colour tints it.
void paintSparkle(Raster &r, int, DrawExecutor &) {
  float s = static_cast<float>(r.width()), c = s * 0.5f;
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    float a = kPi * i / 4, len = (i % 2 ? 0.14f : 0.48f) * s;
    points.push_back({c + std::sin(a) * len, c - std::cos(a) * len});
  }
  r.paint(Raster::grow(Raster::polygon(points), 0.02f * s), kWhite);
  r.paint(Raster::circle(c, c, 0.1f * s), kWhite);
}

struct Kind {
  const char *name;
  void (*paint)(Raster &, int n, DrawExecutor &);
  float aspect = 1;  // width over height
  bool icon = false; // on a button: white on a plate of the button's colour
  // Kinds that write words paint the key's caption instead of a number.
  void (*paintCaption)(Raster &, const std::string &caption, DrawExecutor &) = nullptr;
  bool words = false; // asks the executor for glyph runs (digits, a caption)
};

// Button faces: drawn by the painter as a raised rounded button of this colour, so they
// stretch to any button without bending their corners.
struct Face {
  const char *name;
  Color color;
  const char *mark; // a kind drawn white in the middle, or null
};

const Face kFaces[] = {
    {"answer", kWhite, nullptr},
    {"answer-right", kMint, "check"},
    {"answer-wrong", kRose, "cross"},
};

const Kind kKinds[] = {
    {"tile", paintTile, 1, false, nullptr, true},
    {"tile-done", paintDone},
    {"tile-wrong", paintWrong},
    {"ctile", paintChallengeTile, 1, false, nullptr, true},
    {"face-win", paintFaceWin},
    {"face-lose", paintFaceLose},
    {"hint-ring", paintHintRing},
    {"burst", paintBurst},
    {"spinner", paintSpinner},
    {"star", paintStar},
    {"globe", paintGlobe},
    {"sphere", paintSphere},
    {"sound-on", paintSoundOn, 1, true},
    {"sound-off", paintSoundOff, 1, true},
    {"bulb", paintBulb, 1, true},
    {"video", paintVideo, 1, true},
    {"check", paintCheck, 1, true},
    {"cross", paintCross, 1, true},
    {"pause", paintPause, 1, true},
    {"play", paintPlay, 1, true},
    {"plane", paintPlane, 1.4f},
    {"hand", paintHand},
    {"cloud", paintCloud, 1.8f},
    {"rays", paintRays},
    {"balloon", paintBalloon, 0.62f},
    {"sparkle", paintSparkle},
    {"final", nullptr, 1.4f, false, paintFinal, true},
};

const Kind *find(const std::string &name) {
  for (const Kind &k : kKinds)
    if (name == k.name)
      return &k;
  return nullptr;
}

} // namespace

bool PictureKinds::known(const std::string &kind) { return find(kind) != nullptr; }

std::vector<std::string> PictureKinds::names() {
  std::vector<std::string> out;
  for (const Kind &k : kKinds)
    out.push_back(k.name);
  return out;
}

std::string PictureKinds::kindOf(const std::string &key, int *n, std::string *caption) {
  std::string rest = key.rfind("gen:", 0) == 0 ? key.substr(4) : key;
  size_t colon = rest.find(':');
  if (n)
    *n = colon == std::string::npos ? 0 : std::atoi(rest.c_str() + colon + 1);
  if (caption) {
    size_t second = colon == std::string::npos ? colon : rest.find(':', colon + 1);
    *caption = second == std::string::npos ? "" : rest.substr(second + 1);
  }
  return colon == std::string::npos ? rest : rest.substr(0, colon);
}

bool PictureKinds::icon(const std::string &kind) {
  const Kind *k = find(kind);
  return k && k->icon;
}

bool PictureKinds::face(const std::string &kind, Color &color, std::string *mark) {
  for (const Face &f : kFaces)
    if (kind == f.name) {
      color = f.color;
      if (mark)
        *mark = f.mark ? f.mark : "";
      return true;
    }
  return false;
}

bool PictureKinds::paintsAlone(const std::string &kind) {
  const Kind *k = find(kind);
  return k && !k->words;
}

float PictureKinds::aspect(const std::string &kind) {
  const Kind *k = find(kind);
  return k ? k->aspect : 1;
}

bool PictureKinds::paint(const std::string &kind, int n, Raster &r, DrawExecutor &draw,
                         const std::string &caption) {
  const Kind *k = find(kind);
  if (!k)
    return false;
  if (k->paintCaption)
    k->paintCaption(r, caption, draw);
  else
    k->paint(r, n, draw);
  return true;
}

void PictureKinds::paintPlaceholder(Raster &r) {
  float s = static_cast<float>(r.width());
  r.paint(Raster::roundRect(0.04f * s, 0.04f * s, 0.92f * s, 0.92f * s, 0.18f * s),
          Color::Hex(0xdfe7ee));
}

} // namespace plv
