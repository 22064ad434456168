// Raster: a small CPU canvas that paints anti-aliased shapes from signed distances, for the
// pictures the backend makes itself (tile faces, icons, rounded corners).
//
// Coordinates are pixels with y down. A distance function returns how far a point lies
// outside the shape (negative inside); the edge gets one pixel of smooth coverage, or more
// for a soft edge (shadows).
#pragma once

#include "platform/Math.hpp"
#include "platform/draw/Pixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace plv {

class Raster {
public:
  using Distance = std::function<float(float x, float y)>;
  // Pixels [x0, x1) x [y0, y1) of the raster.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  Raster(int width, int height);
  // A raster that keeps only the rows of its band (paintRows), none until it is given one:
  // a large picture painted a band at a time never holds its whole float canvas.
  static Raster band(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints colour c over whatever is there, inside the shape.
  void paint(const Distance &shape, Color c, float soft = 1.0f);
  // Paints c only where the shape covers what is already painted (keeps the alpha).
  void paintInside(const Distance &shape, Color c, float soft = 1.0f);
  // Multiplies the alpha by the shape's coverage (cuts corners off a picture).
  void mask(const Distance &shape);
  // Composites pixels (a rendered glyph run, a loaded picture) at x, y, tinted.
  void blit(const Pixels &pixels, float x, float y, Color tint = Color::White());
  // The pixels whose centres lie within `pad` of the rectangle from (x0, y0) to (x1, y1),
  // inside the raster: where a shape within that rectangle can reach.
  Box around(float x0, float y0, float x1, float y1, float pad) const;
  Box around(const Vec2 *points, size_t n, float pad) const;
  Box all() const { return {0, 0, w_, h_}; }
  // From now on every operation paints rows [y0, y1) only, and only those are kept, empty to
  // begin with (what was painted before is dropped). Each operation works pixel by pixel, so
  // a picture painted a band at a time, its whole painting run once per band, ends up with
  // the pixels of one pass over the whole raster.
  void paintRows(int y0, int y1);
  int rowBegin() const { return r0_; }
  int rowEnd() const { return r1_; }

  // As paint, over `box` only: the shape must cover nothing outside it. `shape` is any
  // callable, called directly (a lambda over the plain distances below, not a Distance).
  template <class Shape> void paintIn(const Box &box, const Shape &shape, Color c, float soft = 1) {
    for (int y = std::max(box.y0, r0_); y < std::min(box.y1, r1_); ++y)
      for (int x = box.x0; x < box.x1; ++x)
        over(at(x, y), c, coverageOf(shape(x + 0.5f, y + 0.5f), soft));
  }
  // A convex polygon (points in order), row by row over only the pixels it can reach.
  void paintConvex(const Vec2 *points, size_t n, Color c);
  // As mask, over `box` only (everything outside it cut away), skipping empty pixels.
  template <class Shape> void maskIn(const Box &box, const Shape &shape) {
    for (int y = r0_; y < r1_; ++y)
      for (int x = 0; x < w_; ++x) {
        float *p = &px_[static_cast<size_t>(at(x, y)) * 4];
        if (p[3] == 0)
          continue;
        float cov = y >= box.y0 && y < box.y1 && x >= box.x0 && x < box.x1
                        ? coverageOf(shape(x + 0.5f, y + 0.5f), 1.0f)
                        : 0.0f;
        for (int j = 0; j < 4; ++j)
          p[j] *= cov;
      }
  }

  // Scales the raster's alpha (a translucent face).
  void fade(float alpha);

  // The picture with straight alpha.
  Pixels toPixels() const;
  // The painted rows only, into pixels of the raster's size.
  void rowsToPixels(Pixels &into) const;
  static Raster fromPixels(const Pixels &pixels);
  // What fromPixels, mask(roundRect(0, 0, w, h, radius)) and toPixels make of w × h straight
  // alpha pixels (`pitch` pixels a row), in place and byte for byte, without the float
  // canvas: only the pixels the corners and the edge reach, and the see-through ones, are
  // worked out.
  static void roundCorners(uint32_t *pixels, int w, int h, int pitch, float radius);

  // Distances ---------------------------------------------------------------------------
  static Distance roundRect(float x, float y, float w, float h, float radius);
  // roundRect's shape as a plain callable.
  struct RoundRect {
    float r, cx, cy, hx, hy;
    RoundRect(float x, float y, float w, float h, float radius)
        : r(std::min(radius, std::min(w, h) * 0.5f)), cx(x + w * 0.5f), cy(y + h * 0.5f),
          hx(w * 0.5f - r), hy(h * 0.5f - r) {}
    float operator()(float px, float py) const { return distance(qx(px), qy(py)); }
    float qx(float px) const { return std::fabs(px - cx) - hx; }
    float qy(float py) const { return std::fabs(py - cy) - hy; }
    float distance(float qx, float qy) const {
      float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
  };
  static Distance circle(float cx, float cy, float r);
  static Distance ring(float cx, float cy, float r, float thickness);
  // A segment with round ends, `thickness` wide.
  static Distance capsule(Vec2 a, Vec2 b, float thickness);
  // A closed polygon, points in order.
  static Distance polygon(std::vector<Vec2> points);
  // A ring piece from angle a0 to a1 (radians, clockwise from 12 o'clock), round ends.
  static Distance arc(float cx, float cy, float r, float thickness, float a0, float a1);
  static Distance unite(Distance a, Distance b);
  static Distance intersect(Distance a, Distance b);
  static Distance grow(Distance a, float by);

  // The same distances as plain functions, for paintIn.
  static float polygonDistance(const Vec2 *points, size_t n, float px, float py);
  static float capsuleDistance(Vec2 a, Vec2 b, float thickness, float px, float py);
  static float circleDistance(float cx, float cy, float r, float px, float py) {
    float dx = px - cx, dy = py - cy;
    return std::sqrt(dx * dx + dy * dy) - r;
  }

private:
  Raster(int width, int height, int rows);
  // Where pixel (x, y) of a kept row lies in px_, in pixels.
  int at(int x, int y) const { return (y - r0_) * w_ + x; }
  static float coverageOf(float distance, float soft) { return Clamp01(0.5f - distance / soft); }
  void over(int i, Color c, float coverage);
  void convert(Pixels &out, int y0, int y1) const;
  int w_, h_;
  int r0_ = 0, r1_;       // the rows painted
  std::vector<float> px_; // the kept rows [r0_, r1_), premultiplied r, g, b, a
};

} // namespace plv
