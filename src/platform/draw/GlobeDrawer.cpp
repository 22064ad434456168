#include "platform/draw/GlobeDrawer.hpp"

#include <cmath>
#include <cstdio>
#include <system_error>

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
  settleMap();
  if (shading_.joinable())
    shading_.join();
  if (texture_)
    draw_.release(texture_);
}

void GlobeDrawer::load() {
  tried_ = true;
  std::string error;
  if (!map_.load(file_, error))
    std::fprintf(stderr, "plovrantis: %s; the globe is drawn without its map\n", error.c_str());
}

bool GlobeDrawer::available() {
  if (mapping_.joinable()) {
    // Read by the thread making the globe ahead; it goes on with the mask and the disc.
    std::unique_lock<std::mutex> hold(lock_);
    read_.wait(hold, [this] { return mapRead_; });
  }
  if (!tried_)
    load();
  return map_.loaded();
}

void GlobeDrawer::expect(float radius, Quat rotation, const GlobeStyle &style) {
  // The browser build has no threads: its globe is made where it is drawn.
  if constexpr (GlobeMap::kShadeBands == 1)
    return;
  expected_ = true;
  // (Whether the map was tried is asked only once no thread can be reading it.)
  if (mapping_.joinable() || tried_ || radius < 1)
    return;
  // The mask and the disc the first draw at this radius would make.
  const int width = GlobeMap::maskWidthFor(radius);
  const int side = static_cast<int>(std::ceil(2 * radius)) + 2;
  ahead_ = {radius, rotation, style, {}};
  try {
    mapping_ = std::thread([this, width, side] {
      load();
      {
        std::lock_guard<std::mutex> hold(lock_);
        mapRead_ = true;
      }
      read_.notify_all();
      if (!map_.loaded())
        return;
      map_.buildMask(width);
      ahead_.pixels = {side, side, std::vector<uint32_t>(static_cast<size_t>(side) * side, 0)};
      map_.shade(ahead_.rotation, ahead_.radius, ahead_.style, ahead_.pixels.argb.data(), side);
    });
    maskAhead_ = width;
  } catch (const std::system_error &) {
    // No thread to be had: the first draw makes it all, as without a word ahead.
  }
}

void GlobeDrawer::settleMap() {
  if (mapping_.joinable())
    mapping_.join();
}

void GlobeDrawer::settleShade() {
  if (aheadTaken_) {
    settleMap();
    pixels_ = std::move(ahead_.pixels);
    aheadTaken_ = false;
    draw_.update(texture_, pixels_);
  }
  if (!shading_.joinable())
    return;
  shading_.join();
  draw_.update(texture_, pixels_);
}

void GlobeDrawer::endFrame() {
  settleShade();
  expected_ = false;
}

void GlobeDrawer::draw(Vec2 centre, float radius, Quat rotation, const GlobeStyle &style,
                       float alpha) {
  if (radius < 1 || !available())
    return;
  settleShade();
  const int side = static_cast<int>(std::ceil(2 * radius)) + 2;
  auto sameTurn = [](Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  if (mapping_.joinable() && !texture_ && radius == ahead_.radius &&
      sameTurn(rotation, ahead_.rotation) && same(style, ahead_.style)) {
    // The globe said ahead: its disc is being shaded, and goes to the texture at endFrame().
    texture_ = draw_.streaming(side, side);
    if (texture_) {
      pixels_ = {side, side, {}};
      aheadTaken_ = true;
      maskAhead_ = 0;
      shown(rotation, radius, style, false);
      showDisc(centre, side, alpha);
      return;
    }
  }
  settleMap();
  const int width = GlobeMap::maskWidthFor(radius);
  // A mask made ahead for another size is not the one this globe would have built.
  if (maskAhead_ && map_.maskWidth() != width)
    map_.buildMask(width);
  maskAhead_ = 0;
  if (map_.maskWidth() < width)
    map_.buildMask(width);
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
    const auto detail = moving ? GlobeMap::Detail::Moving : GlobeMap::Detail::Full;
    bool aside = false;
    if (fresh && expected_) {
      // A new disc in a frame that ends with endFrame(): shaded while the frame goes on.
      try {
        shading_ = std::thread([this, rotation, radius, style, side, detail] {
          map_.shade(rotation, radius, style, pixels_.argb.data(), side, detail);
        });
        aside = true;
      } catch (const std::system_error &) {
      }
    }
    if (!aside) {
      map_.shade(rotation, radius, style, pixels_.argb.data(), side, detail);
      draw_.update(texture_, pixels_);
    }
    shown(rotation, radius, style, moving);
  }
  showDisc(centre, side, alpha);
}

void GlobeDrawer::shown(Quat rotation, float radius, const GlobeStyle &style, bool moving) {
  shownRotation_ = rotation;
  shownRadius_ = radius;
  shownStyle_ = style;
  shownMoving_ = moving;
}

void GlobeDrawer::showDisc(Vec2 centre, int side, float alpha) {
  ScreenRect dst{centre.x - side * 0.5f, centre.y - side * 0.5f, static_cast<float>(side),
                 static_cast<float>(side)};
  draw_.quad(texture_, nullptr, dst, 0, false, {1, 1, 1, Clamp01(alpha)}, false, false);
}

} // namespace plv
