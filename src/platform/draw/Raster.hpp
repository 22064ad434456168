// Raster: a small CPU canvas that paints anti-aliased shapes from signed distances, for the
// pictures the backend makes itself (tile faces, icons, rounded corners).
//
// Coordinates are pixels with y down. A distance function returns how far a point lies
// outside the shape (negative inside); the edge gets one pixel of smooth coverage, or more
// for a soft edge (shadows).
#pragma once

#include "platform/Math.hpp"
#include "platform/draw/Pixels.hpp"

#include <functional>
#include <vector>

namespace plv {

class Raster {
public:
  using Distance = std::function<float(float x, float y)>;

  Raster(int width, int height);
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
  // Scales the whole raster's alpha (a translucent face).
  void fade(float alpha);

  // The picture with straight alpha.
  Pixels toPixels() const;
  static Raster fromPixels(const Pixels &pixels);

  // Distances ---------------------------------------------------------------------------
  static Distance roundRect(float x, float y, float w, float h, float radius);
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

private:
  void over(int i, Color c, float coverage);
  int w_, h_;
  std::vector<float> px_; // premultiplied r, g, b, a
};

} // namespace plv
