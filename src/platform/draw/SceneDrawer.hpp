// SceneDrawer: draws what the engine holds, as it stands: the camera's backdrop, the world's
// sprite views and meshes by sorting order (meshes among themselves far to near), then every
// canvas with its widgets.
//
// Animator clips are applied here, at draw time, to the animated object and its children;
// the engine's transforms are never touched.
#pragma once

#include "platform/Math.hpp"
#include "platform/draw/DrawExecutor.hpp"
#include "platform/draw/GlobeDrawer.hpp"
#include "platform/draw/Motions.hpp"
#include "platform/draw/Pictures.hpp"
#include "platform/draw/TextCache.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace plv {

class Camera;
class GameObject;
struct Rect;
struct UiNode;

class SceneDrawer {
public:
  SceneDrawer(DrawExecutor &draw, const std::string &contentDir);
  // Draws one frame over the whole target (Screen::width × Screen::height) through the
  // executor.
  void draw();
  // Milliseconds a frame may spend painting pictures (see Pictures); unbounded by default.
  void setPaintBudget(double ms) { pictures_.setBudget(ms); }
  // Frames shown as they come, in a window (see Pictures::setWatched).
  void setWatched(bool watched) { pictures_.setWatched(watched); }
  // Milliseconds the last frame spent painting pictures.
  double paintedMs() const { return pictures_.paintedMs(); }
  // Whether the last frame drew every picture at its final pixels (see Pictures).
  bool finalPixels() const { return pictures_.finalPixels(); }
  // The budget of a frame someone watches: beside the draws, well within a 60 Hz frame on a
  // slow phone.
  static constexpr double kWatchedPaintMs = 2;

private:
  // Where an object ends up on screen once its own and its parents' motions apply.
  struct Placed {
    Vec2 centre; // screen pixels
    Vec2 size;   // screen pixels
    float angle; // degrees, clockwise on screen
    float alpha;
  };
  void collectMotions();
  void drawBackdrop(Camera *cam);
  void drawWorld(Camera *cam);
  void drawUi();
  void drawImage(const UiNode &n, const Placed &p);
  void drawSlider(const UiNode &n, const Placed &p);
  void drawText(const UiNode &n, const Placed &p);
  Placed placeWorld(GameObject *o, Camera *cam, Vec2 centre, Vec2 size, float angle) const;
  Placed placeUi(GameObject *o, Rect rect, float angle) const;

  DrawExecutor &draw_;
  Pictures pictures_;
  TextCache texts_;
  GlobeDrawer globes_;
  // This frame's animated object's motion, or null.
  const Motion *motionOf(const GameObject *o) const {
    if (!(motionMask_ & maskBit(o)))
      return nullptr; // most objects, and their parents, are not animated: no lookup
    auto it = motions_.find(o);
    return it == motions_.end() ? nullptr : &it->second;
  }
  static uint64_t maskBit(const GameObject *o) {
    auto p = reinterpret_cast<uintptr_t>(o);
    return uint64_t{1} << ((p >> 4 ^ p >> 10) & 63);
  }
  std::unordered_map<const GameObject *, Motion> motions_; // this frame's animated objects
  uint64_t motionMask_ = 0;                                // a bit of each of them
};

} // namespace plv
