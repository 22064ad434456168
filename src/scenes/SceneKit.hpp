// SceneKit: short forms for assembling scenes: world objects, canvases and widgets, with the
// names the game finds them by and buttons wired as "object name + operation name".
#pragma once

#include "platform/Engine.hpp"
#include "platform/MessageCatalogue.hpp"
#include "scenes/Palette.hpp"

#include <string>

namespace plv {

// A game object being assembled; every setter returns the node for chaining.
struct Node {
  GameObject *go = nullptr;

  // Widgets: rectangle in canvas units (720 wide), anchored at the parent's centre unless
  // told otherwise.
  Node &at(float x, float y);
  Node &size(float w, float h);
  Node &anchor(float x, float y); // both anchors and the pivot at one point of the parent
  Node &stretch(float inset = 0); // fill the parent
  Node &hidden();
  // A panel or card: the trace says "show <name>" and "hide <name>" as it comes and goes.
  Node &traceShown();
  Node &tag(const char *t);
  Node &color(Color c);
  Node &rounded(float radius);
  Node &picture(Sprite s);
  Node &onClick(const char *target, const char *operation);
  // The Close of a panel or card: the back key presses it while it is on top.
  Node &closesOnBack();
  Node &animate(const char *clip, float length, bool loop = true);
  // An animation event calling `operation` on `target` (empty: this object) at `at` seconds.
  Node &event(float at, const char *operation, const char *target = "");

  template <class T> T *get() const { return go->GetComponent<T>(); }
  operator GameObject *() const { return go; }
};

class Kit {
public:
  static Node object(const char *name, GameObject *parent = nullptr);
  // A sprite view over a world-space box.
  static Node sprite(const char *name, Vec3 position, Vec2 size, Color c, int order,
                     GameObject *parent = nullptr);
  static Node canvas(const char *name, int sortingOrder = 0);
  static Node rect(GameObject *parent, const char *name);
  static Node panel(GameObject *parent, const char *name, Color c = palette::Card);
  static Node image(GameObject *parent, const char *name, Sprite s = {});
  static Node label(GameObject *parent, const char *name, const std::string &text,
                    float fontSize = 40, Color c = palette::Ink);
  static Node button(GameObject *parent, const char *name, const std::string &caption,
                     Color c = palette::Accent);
  // A label or button caption from the catalogue, kept in the shown language.
  static Node label(GameObject *parent, const char *name, const Message &text, float fontSize = 40,
                    Color c = palette::Ink);
  static Node button(GameObject *parent, const char *name, const Message &caption,
                     Color c = palette::Accent);
  static Node slider(GameObject *parent, const char *name, float max, Color fill);
};

} // namespace plv
