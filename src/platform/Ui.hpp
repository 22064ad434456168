// UI widgets: rectangles laid out on a canvas, labels, images, sliders and buttons.
//
// The canvas is 720 units wide whatever the screen (the height follows the screen's shape);
// y grows upward from the bottom-left corner, as in the rectangles' anchors.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Sprite.hpp"

#include <functional>
#include <string>
#include <vector>

namespace plv {

class GameObject;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0; // x, y: bottom-left corner
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Root of a UI tree drawn over the world.
class Canvas : public Component {
public:
  int sortingOrder = 0;
  // A modal layer: its shown widgets that take presses also keep them from the colliders
  // of the world behind (an advert over the board).
  bool blocksWorld = false;
  static constexpr float kReferenceWidth = 720;
  static float scale();  // screen pixels per canvas unit
  static float height(); // canvas units
  static Vec2 toScreen(Vec2 canvasPoint);
  static Vec2 fromScreen(Vec2 screenPoint);
};

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  // The drawn rectangle in canvas units, after every parent's scale; rotation is the
  // object's z angle.
  Rect worldRect() const;
};

class Text : public Component {
public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 40; // canvas units
  Color color = Color::White();
  Align alignment = Align::Center;
  bool bold = false;
  bool shadow = false;
};

class Image : public Component {
public:
  enum class Fill { None, Horizontal, Radial };
  Sprite sprite;
  Color color = Color::White();
  Fill fill = Fill::None;
  float cornerRadius = 0; // for the plain rectangle drawn when there is no sprite
  bool preserveAspect = false;
  bool raycastTarget = true; // takes presses, so widgets under it do not
  Color outline{0, 0, 0, 0};
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v) { fillAmount_ = Clamp01(v); }

private:
  float fillAmount_ = 1;
};

class Slider : public Component {
public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Color fillColor = Color::Hex(0x06d6a0);
  Color backColor = Color::Hex(0x1d3557, 0.6f);
  float value() const { return value_; }
  // Always lands inside minValue .. maxValue.
  void setValue(float v);
  void setMaxValue(float v);
  float normalizedValue() const;

private:
  float value_ = 0;
};

class Button : public Component {
public:
  // A click calls `operation` on the behaviour of the object named `target` that exposes it.
  struct Binding {
    std::string target;
    std::string operation;
  };
  bool interactable = true;
  std::vector<Binding> onClick;
  bool pressed = false; // held down right now (for the pressed look)
  // The back key presses it when it is the topmost such button that a tap could reach (the
  // Close of a panel or a card), before anything asks to quit.
  bool onBack = false;
  void click();
  // Heard on every click, before the bindings run (the game plays its click sound).
  static inline std::function<void()> onAnyClick;
};

// The UI's current selection: the button last pressed.
class EventSystem {
public:
  static GameObject *currentSelectedGameObject();
  static void setSelected(GameObject *object);
  static void reset();
};

// Walks every shown widget in drawing order (canvases by sorting order, then each tree
// parent first), with its rectangle in canvas units and its accumulated scale. A visit looks
// and changes no object's parent or children.
struct UiNode {
  GameObject *object;
  Rect rect;
  Vec2 scale;
};
void VisitUi(const std::function<void(const UiNode &)> &visit);

// The interactable button on top at a screen point, or null.
Button *ButtonAt(Vec2 screenPoint);
// True when a widget of a world-blocking canvas takes presses at that point.
bool UiBlocksAt(Vec2 screenPoint);

// The button the back key presses now (see Button::onBack), or null.
Button *BackButtonOnTop();

// A button that can be pressed now (a tap at its centre reaches it), with its rectangle in window
// pixels (origin top-left, the game's column offset included), as hit-testing sees it.
struct PressableControl {
  GameObject *object;
  int x, y, w, h;
};
std::vector<PressableControl> PressableControls();

} // namespace plv
