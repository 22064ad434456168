// GlobeDrawer: draws the globe mesh: the world's map shaded on a sphere, turned by the
// globe's world rotation, into a streaming texture the size of its disc on screen.
//
// The map is read and its cover mask built the first time a globe is drawn; the disc is
// shaded again only when its size or colours changed or it turned far enough to show: by
// kVisibleTurn pixels at the middle of the disc. A globe turning by kMovingTurn pixels a
// frame or more (dragged, or spun to a country) is shaded in the map's Moving detail; the
// first frame it turns by less is shaded in full, so a globe at rest shows every coast.
//
// A frame that says ahead that a globe is coming (expect) gets its first drawing made aside:
// the map read, its mask built and its disc shaded on threads of their own while the frame
// draws what comes before the globe, handed to the texture at endFrame(). A globe drawn at
// another size, turn or colours than said ahead is made where it is drawn (its disc still
// shaded while the rest of the frame is drawn). The pixels are those of a globe drawn in one
// go.
#pragma once

#include "platform/GlobeMap.hpp"
#include "platform/draw/DrawExecutor.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace plv {

class GlobeDrawer {
public:
  GlobeDrawer(DrawExecutor &draw, std::string contentDir);
  ~GlobeDrawer();
  GlobeDrawer(const GlobeDrawer &) = delete;
  GlobeDrawer &operator=(const GlobeDrawer &) = delete;

  // False when the map cannot be had (told once on stderr): draw something else instead.
  bool available();
  // A globe is drawn later in this frame, which ends with endFrame(), as far as known now at
  // this radius, turn and colours: its first drawing starts now, aside. Nothing once it has
  // been drawn.
  void expect(float radius, Quat rotation, const GlobeStyle &style);
  // The globe centred on `centre` (screen pixels), `radius` pixels, faded by `alpha`.
  void draw(Vec2 centre, float radius, Quat rotation, const GlobeStyle &style, float alpha);
  // The frame's draws are all made: a disc shaded aside goes to its texture.
  void endFrame();

  static constexpr float kVisibleTurn = 0.5f;
  static constexpr float kMovingTurn = 2.0f;

private:
  // What the texture now holds.
  void shown(Quat rotation, float radius, const GlobeStyle &style, bool moving);
  // The disc's texture drawn square round `centre`.
  void showDisc(Vec2 centre, int side, float alpha);
  // Waits for the map and mask made aside.
  void settleMap();
  // Waits for a disc shaded aside and hands it to its texture.
  void settleShade();
  void load();

  DrawExecutor &draw_;
  std::string file_;
  GlobeMap map_;
  bool tried_ = false;
  std::thread mapping_; // reads the map, builds a mask and shades a disc ahead
  // Whether the map was tried, once the thread has read it (draws ask no sooner).
  std::mutex lock_;
  std::condition_variable read_;
  bool mapRead_ = false;
  int maskAhead_ = 0; // the width of that mask, until a draw takes it
  // The disc shaded ahead, for this radius, turn and colours.
  struct Ahead {
    float radius = 0;
    Quat rotation{0, 0, 0, 0};
    GlobeStyle style;
    Pixels pixels;
  } ahead_;
  bool aheadTaken_ = false; // a draw showed it: its pixels go to the texture at endFrame()
  bool expected_ = false;   // this frame ends with endFrame()
  std::thread shading_;     // the disc's first shading, aside
  DrawExecutor::TextureId texture_ = 0;
  Pixels pixels_;
  // What the texture shows now.
  Quat shownRotation_{0, 0, 0, 0};
  float shownRadius_ = 0;
  GlobeStyle shownStyle_;
  bool shownMoving_ = false; // shaded in the Moving detail
};

} // namespace plv
