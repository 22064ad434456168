// Sprites and what draws them in the world: sprite views, mesh renderers, animators.
//
// A Sprite names a picture: a PNG of the content folder ("flags/fr.png") or a picture the
// backend draws itself ("gen:tile:12", a numbered tile face). The engine layer never opens
// the file; the backend loads it when it first draws it.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"

#include <string>
#include <vector>

namespace plv {

struct Sprite {
  std::string key; // empty: no picture
  static Sprite file(std::string path) { return {std::move(path)}; }
  static Sprite gen(const std::string &kind, int n = 0) {
    return {"gen:" + kind + ":" + std::to_string(n)};
  }
  // A drawn picture that writes words: the game passes them in, from its message catalogue.
  static Sprite gen(const std::string &kind, int n, const std::string &caption) {
    return {"gen:" + kind + ":" + std::to_string(n) + ":" + caption};
  }
  explicit operator bool() const { return !key.empty(); }
  bool operator==(const Sprite &) const = default;
};

// Draws a sprite over the object's unit square, scaled by the object's world scale.
// Without a sprite it draws a rounded rectangle in `color`.
class SpriteRenderer : public Component {
public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  int sortingOrder = 0;
  bool enabled = true;
  bool preserveAspect = false; // fit the picture inside the square, keeping its proportions
  bool cover = false;          // fill the square, keeping the proportions: the overflow is cut off
  float cornerRadius = 0;      // world units, for the plain rectangle and for pictures
  Color outline{0, 0, 0, 0};
  // Pictures it may show next at its size, which the drawing front paints ahead when idle.
  std::vector<Sprite> next;
};

// The material of a 3-D object; the backend draws spheres and the globe with it.
struct Material {
  Color color = Color::White();
};

// A sphere one unit across, scaled by the object's world scale. The globe draws the world's
// map on it: its material colour is the sea.
class MeshRenderer : public Component {
public:
  enum class Mesh { Sphere, Globe };
  Mesh mesh = Mesh::Sphere;
  Material material;
  Color land = Color::Hex(0x8ac926);    // the globe's land
  Color borders = Color::Hex(0x4c7a1c); // the globe's borders and coasts
  bool enabled = true;
};

// An authored animation: the backend draws `clip` (a named motion such as "pulse", "pop",
// "spin") at `time`; events call operations by name when the clip passes their moment, on
// this object's behaviours or on the object named `target`. Disabling it freezes it.
class Animator : public Behaviour {
public:
  struct Event {
    float at;
    std::string operation;
    std::string target; // empty: this object
  };
  std::string clip;
  float length = 1; // seconds
  bool loop = true;
  float time = 0; // seconds into the clip since the object was last shown
  // Runs on unscaled time: for what must move while the game is frozen (a card asking to
  // quit shows over a paused game).
  bool unscaled = false;
  std::vector<Event> events;

  void OnEnable() override {
    time = 0;
    fired_ = 0;
  }
  void Update() override;

private:
  size_t fired_ = 0;
};

} // namespace plv
