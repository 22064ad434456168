// Painting only where a shape can reach must leave every pixel as painting the whole raster
// does: a box or a row span cut too tight would clip the anti-aliased edge.
#include "platform/draw/Raster.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace plv;

namespace {

struct Wedge {
  const char *name;
  std::vector<Vec2> points; // in units of the raster's side
};

// Thin and wide, along an axis and slanted, reaching past the raster's edges.
const Wedge kWedges[] = {
    {"thin slanted", {{0.5f, 0.5f}, {0.93f, 0.12f}, {0.97f, 0.2f}}},
    {"upright", {{0.5f, 0.5f}, {0.46f, 0.0f}, {0.54f, 0.0f}}},
    {"flat", {{0.1f, 0.49f}, {0.9f, 0.5f}, {0.1f, 0.51f}}},
    {"past the edges", {{0.5f, 0.5f}, {-0.4f, 1.3f}, {1.4f, 1.2f}}},
    {"quad", {{0.2f, 0.1f}, {0.8f, 0.3f}, {0.7f, 0.9f}, {0.15f, 0.6f}}},
};

std::vector<Vec2> scaled(const std::vector<Vec2> &points, float s) {
  std::vector<Vec2> out;
  for (Vec2 p : points)
    out.push_back({p.x * s, p.y * s});
  return out;
}

TEST(Raster, ConvexRowsPaintTheSamePixelsAsTheWholeRaster) {
  for (const Wedge &w : kWedges)
    for (int side : {7, 33, 100, 257}) {
      auto pts = scaled(w.points, static_cast<float>(side));
      Raster everywhere(side, side), rows(side, side);
      everywhere.paint(Raster::polygon(pts), Color::Hex(0x219ebc));
      rows.paintConvex(pts.data(), pts.size(), Color::Hex(0x219ebc));
      EXPECT_EQ(everywhere.toPixels().argb, rows.toPixels().argb) << w.name << " at " << side;
    }
}

TEST(Raster, BoxedShapesAndMasksPaintTheSamePixelsAsTheWholeRaster) {
  for (int side : {9, 64, 301}) {
    float s = static_cast<float>(side);
    Vec2 a{0.1f * s, 0.8f * s}, b{0.95f * s, 0.3f * s};
    float t = 0.07f * s, cx = 0.3f * s, cy = 0.35f * s, rad = 0.2f * s, soft = 0.1f * s;
    Raster everywhere(side, side), boxed(side, side);
    everywhere.paint(Raster::capsule(a, b, t), Color::White());
    everywhere.paint(Raster::circle(cx, cy, rad), Color::Hex(0xfb8500, 0.6f), soft);
    Vec2 ends[] = {a, b};
    boxed.paintIn(
        boxed.around(ends, 2, t * 0.5f + 0.5f),
        [&](float x, float y) { return Raster::capsuleDistance(a, b, t, x, y); }, Color::White());
    boxed.paintIn(boxed.around(cx, cy, cx, cy, rad + soft * 0.5f), Raster::circle(cx, cy, rad),
                  Color::Hex(0xfb8500, 0.6f), soft);
    auto fade = [&](float x, float y) { return Raster::circleDistance(cx, cy, rad, x, y); };
    everywhere.mask(fade);
    boxed.maskIn(boxed.around(cx, cy, cx, cy, rad + 0.5f), fade);
    EXPECT_EQ(everywhere.toPixels().argb, boxed.toPixels().argb) << "at " << side;
  }
}

// A picture made a raster (to round its corners) and back: the same floats as blending it
// over an empty raster, and an opaque pixel that the corners leave comes back as it was.
TEST(Raster, APictureTakenInAndOutKeepsTheBytesOfBlendingIt) {
  Pixels picture{37, 23, {}};
  uint32_t seed = 12345;
  for (int i = 0; i < picture.w * picture.h; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const uint32_t alphas[] = {0, 255, 255, 1, 128, seed >> 24};
    picture.argb.push_back((alphas[i % 6] << 24) | (seed & 0xffffff));
  }
  Raster blended(picture.w, picture.h);
  blended.blit(picture, 0, 0);
  Raster taken = Raster::fromPixels(picture);
  EXPECT_EQ(taken.toPixels().argb, blended.toPixels().argb);
  taken.mask(Raster::roundRect(0, 0, 37, 23, 5)); // corners cut: alphas between
  blended.mask(Raster::roundRect(0, 0, 37, 23, 5));
  const Pixels out = taken.toPixels();
  EXPECT_EQ(out.argb, blended.toPixels().argb);
  for (int i = 0; i < picture.w * picture.h; ++i) {
    if ((picture.argb[i] >> 24) == 255 && (out.argb[i] >> 24) == 255) {
      EXPECT_EQ(out.argb[i], picture.argb[i]) << "pixel " << i;
    }
  }
}

// Rounding a picture's corners in place gives the bytes of taking it in, masking it and
// giving it back: opaque, see-through and half-covered pixels, wide and tall pictures, corners
// from under a pixel to half the short side, in rows with room to spare after them.
TEST(Raster, CornersRoundedInPlaceKeepTheBytesOfTheMaskedCanvas) {
  struct Case {
    int w, h;
    float radius;
    bool opaque;
  } cases[] = {{37, 23, 5, false},    {161, 107, 12.9f, true}, {800, 533, 32, true},
               {54, 36, 0.3f, false}, {20, 60, 10, false},     {31, 31, 40, true},
               {3, 2, 1.5f, false},   {300, 200, 36, false}};
  uint32_t seed = 777;
  for (const Case &c : cases) {
    const int pitch = c.w + 3;
    std::vector<uint32_t> rows(static_cast<size_t>(pitch) * c.h, 0x12345678u);
    Pixels picture{c.w, c.h, {}};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t alphas[] = {255, 255, 0, 1, 128, seed >> 24, 255};
        uint32_t a = c.opaque ? 255 : alphas[(x + y) % 7];
        picture.argb.push_back((a << 24) | (seed & 0xffffff));
        rows[static_cast<size_t>(y) * pitch + x] = picture.argb.back();
      }
    Raster masked = Raster::fromPixels(picture);
    masked.mask(
        Raster::roundRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), c.radius));
    const Pixels want = masked.toPixels();
    Raster::roundCorners(rows.data(), c.w, c.h, pitch, c.radius);
    size_t differ = 0, spare = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x)
        differ += rows[static_cast<size_t>(y) * pitch + x] != want.argb[y * c.w + x];
      for (int x = c.w; x < pitch; ++x)
        spare += rows[static_cast<size_t>(y) * pitch + x] != 0x12345678u;
    }
    EXPECT_EQ(differ, 0u) << c.w << " x " << c.h << " radius " << c.radius;
    EXPECT_EQ(spare, 0u) << "the rows' spare pixels touched";
  }
}

} // namespace
