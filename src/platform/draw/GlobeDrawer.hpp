// GlobeDrawer: draws the globe mesh: the world's map shaded on a sphere, turned by the
// globe's world rotation, into a streaming texture the size of its disc on screen.
//
// The map is read and its cover mask built the first time a globe is drawn; the disc is
// shaded again only when its size or colours changed or it turned far enough to show: by
// kVisibleTurn pixels at the middle of the disc. A globe turning by kMovingTurn pixels a
// frame or more (dragged, or spun to a country) is shaded in the map's Moving detail; the
// first frame it turns by less is shaded in full, so a globe at rest shows every coast.
#pragma once

#include "platform/GlobeMap.hpp"
#include "platform/draw/DrawExecutor.hpp"

#include <string>

namespace plv {

class GlobeDrawer {
public:
  GlobeDrawer(DrawExecutor &draw, std::string contentDir);
  ~GlobeDrawer();
  GlobeDrawer(const GlobeDrawer &) = delete;
  GlobeDrawer &operator=(const GlobeDrawer &) = delete;

  // False when the map cannot be had (told once on stderr): draw something else instead.
  bool available();
  // The globe centred on `centre` (screen pixels), `radius` pixels, faded by `alpha`.
  void draw(Vec2 centre, float radius, Quat rotation, const GlobeStyle &style, float alpha);

  static constexpr float kVisibleTurn = 0.5f;
  static constexpr float kMovingTurn = 2.0f;

private:
  DrawExecutor &draw_;
  std::string file_;
  GlobeMap map_;
  bool tried_ = false;
  DrawExecutor::TextureId texture_ = 0;
  Pixels pixels_;
  // What the texture shows now.
  Quat shownRotation_{0, 0, 0, 0};
  float shownRadius_ = 0;
  GlobeStyle shownStyle_;
  bool shownMoving_ = false; // shaded in the Moving detail
};

} // namespace plv
