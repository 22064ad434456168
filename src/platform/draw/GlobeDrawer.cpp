#include "platform/draw/GlobeDrawer.hpp"

#include <cmath>
#include <cstdio>

namespace plv {

namespace {
bool same(const Color &a, const Color &b) { return a == b; }
bool same(const GlobeStyle &a, const GlobeStyle &b) {
  return same(a.ocean, b.ocean) && same(a.land, b.land) && same(a.border, b.border);
}
} // namespace

GlobeDrawer::GlobeDrawer(DrawExecutor &draw, std::string contentDir)
    : draw_(draw), file_(std::move(contentDir) + "/globe/world.bin") {}

GlobeDrawer::~GlobeDrawer() {
  if (texture_)
    draw_.release(texture_);
}

bool GlobeDrawer::available() {
  if (!tried_) {
    tried_ = true;
    std::string error;
    if (!map_.load(file_, error))
      std::fprintf(stderr, "plovrantis: %s; the globe is drawn without its map\n", error.c_str());
  }
  return map_.loaded();
}

void GlobeDrawer::draw(Vec2 centre, float radius, Quat rotation, const GlobeStyle &style,
                       float alpha) {
  if (radius < 1 || !available())
    return;
  if (map_.maskWidth() < GlobeMap::maskWidthFor(radius))
    map_.buildMask(GlobeMap::maskWidthFor(radius));
  int side = static_cast<int>(std::ceil(2 * radius)) + 2;
  bool fresh = false;
  if (side != pixels_.w || !texture_) {
    if (texture_)
      draw_.release(texture_);
    texture_ = draw_.streaming(side, side);
    if (!texture_)
      return;
    pixels_ = {side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side, 0)};
    fresh = true;
  }
  // Shaded again once the turn since the picture shown moves a point of the disc by half a
  // pixel (at its centre, where points move fastest), so a slow turn costs what it shows.
  // (The turn's angle from its sine and cosine: the arccosine of a dot product is too coarse
  // for turns this small.)
  Quat d = shownRotation_.inverse() * rotation;
  float turn = 2 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w));
  bool turned = turn * radius >= kVisibleTurn;
  // The picture shown was shaded the frame before whenever the globe moves, so its turn is
  // this frame's.
  bool moving = !fresh && turn * radius >= kMovingTurn;
  if (fresh || turned || radius != shownRadius_ || !same(style, shownStyle_) || shownMoving_) {
    map_.shade(rotation, radius, style, pixels_.argb.data(), side,
               moving ? GlobeMap::Detail::Moving : GlobeMap::Detail::Full);
    draw_.update(texture_, pixels_);
    shownRotation_ = rotation;
    shownRadius_ = radius;
    shownStyle_ = style;
    shownMoving_ = moving;
  }
  ScreenRect dst{centre.x - side * 0.5f, centre.y - side * 0.5f, static_cast<float>(side),
                 static_cast<float>(side)};
  draw_.quad(texture_, nullptr, dst, 0, false, {1, 1, 1, Clamp01(alpha)}, false, false);
}

} // namespace plv
