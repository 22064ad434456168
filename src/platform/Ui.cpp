#include "platform/Ui.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

// Canvas ---------------------------------------------------------------------------------

float Canvas::scale() { return static_cast<float>(Screen::width()) / kReferenceWidth; }
float Canvas::height() { return static_cast<float>(Screen::height()) / scale(); }
Vec2 Canvas::toScreen(Vec2 p) { return {p.x * scale(), Screen::height() - p.y * scale()}; }
Vec2 Canvas::fromScreen(Vec2 s) { return {s.x / scale(), (Screen::height() - s.y) / scale()}; }

// Layout ---------------------------------------------------------------------------------

namespace {

// q -> offset + q * scale, component-wise.
struct Mapping {
  Vec2 offset{};
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 q) const { return {offset.x + q.x * scale.x, offset.y + q.y * scale.y}; }
};

struct Layout {
  Rect local;  // in the parent's unscaled space
  Mapping map; // from this node's space to canvas units
};

Layout rootLayout() { return {{0, 0, Canvas::kReferenceWidth, Canvas::height()}, {}}; }

// A node's layout inside its parent's (the parent laid out already).
Layout layoutIn(const GameObject *o, const RectTransform *rt, const Layout &parent) {
  const Rect &P = parent.local;
  Vec2 aMin{P.x + P.w * rt->anchorMin.x, P.y + P.h * rt->anchorMin.y};
  Vec2 aMax{P.x + P.w * rt->anchorMax.x, P.y + P.h * rt->anchorMax.y};
  Vec2 size = (aMax - aMin) + rt->sizeDelta;
  Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
  Rect r{pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x, size.y};
  Vec2 s{o->transform.localScale.x, o->transform.localScale.y};
  const Mapping &M = parent.map;
  Mapping own{{M.offset.x + (pivotPos.x - pivotPos.x * s.x) * M.scale.x,
               M.offset.y + (pivotPos.y - pivotPos.y * s.y) * M.scale.y},
              {s.x * M.scale.x, s.y * M.scale.y}};
  // Children lay out inside r, mapped through this node's own scale.
  return {r, own};
}

Layout layoutOf(const GameObject *o) {
  auto *rt = o->GetComponent<RectTransform>();
  const GameObject *p = o->parent();
  if (!rt || o->GetComponent<Canvas>() || !p)
    return rootLayout();
  return layoutIn(o, rt, layoutOf(p));
}

Rect mapped(const Layout &l, const Mapping &parentMap) {
  Vec2 a = parentMap.apply({l.local.x, l.local.y});
  Vec2 b = parentMap.apply({l.local.x + l.local.w, l.local.y + l.local.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace

Rect RectTransform::worldRect() const {
  const GameObject *o = gameObject();
  Layout l = layoutOf(o);
  // The node's own scale acts about its pivot, then every parent's.
  return mapped(l, l.map);
}

void VisitUi(const std::function<void(const UiNode &)> &visit) {
  std::vector<std::pair<int, GameObject *>> canvases;
  int index = 0;
  World::get().eachOfType<Canvas>(
      [&](Canvas *c) {
        canvases.push_back({c->sortingOrder * 100000 + index++, c->gameObject()});
      },
      true);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto &a, auto &b) { return a.first < b.first; });
  // Each node laid out once, inside its parent's layout, on the way down. A visit changes no
  // object's children, so the walk goes through them as they are, every frame, without a copy.
  auto walk = [&](auto &self, GameObject *o, const Layout &parent) -> void {
    if (!o->activeSelf() || o->destroyPending())
      return;
    Layout l = parent;
    if (auto *rt = o->GetComponent<RectTransform>(); rt && !o->GetComponent<Canvas>()) {
      l = o->parent() ? layoutIn(o, rt, parent) : rootLayout();
      if (l.map.scale.x == 0 || l.map.scale.y == 0)
        return; // scaled away, with everything below it
      visit({o, mapped(l, l.map), l.map.scale});
    } else {
      l = layoutOf(o);
    }
    o->eachChild([&](GameObject *c) { self(self, c, l); });
  };
  for (auto &[order, root] : canvases)
    walk(walk, root, layoutOf(root));
}

// Widgets --------------------------------------------------------------------------------

void Slider::setValue(float v) {
  if (wholeNumbers)
    v = std::round(v);
  value_ = Clamp(v, minValue, maxValue);
}

void Slider::setMaxValue(float v) {
  maxValue = v;
  setValue(value_);
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Button::click() {
  if (onAnyClick)
    onAnyClick();
  for (auto &b : onClick) {
    GameObject *target = GameObject::Find(b.target);
    if (!target)
      for (auto &o : World::get().objects())
        if (o->name == b.target && !o->destroyPending()) {
          target = o.get();
          break;
        }
    if (!target)
      fatal("button " + gameObject()->name + ": no object named " + b.target);
    bool done = false;
    for (auto &c : target->components())
      if (auto *beh = dynamic_cast<Behaviour *>(c.get()); beh && beh->call(b.operation)) {
        done = true;
        break;
      }
    if (!done)
      fatal("button " + gameObject()->name + ": " + b.target + " has no operation " + b.operation);
  }
}

namespace {
Ref<GameObject> &selected() {
  static Ref<GameObject> s;
  return s;
}
} // namespace

GameObject *EventSystem::currentSelectedGameObject() { return selected().get(); }
void EventSystem::setSelected(GameObject *object) { selected() = object; }
void EventSystem::reset() { selected() = {}; }

Button *ButtonAt(Vec2 screenPoint) {
  Vec2 p = Canvas::fromScreen(screenPoint);
  GameObject *top = nullptr;
  VisitUi([&](const UiNode &n) {
    if (!n.rect.contains(p))
      return;
    auto *img = n.object->GetComponent<Image>();
    if ((img && img->raycastTarget) || n.object->GetComponent<Button>())
      top = n.object;
  });
  for (GameObject *o = top; o; o = o->parent())
    if (auto *b = o->GetComponent<Button>())
      return b->interactable ? b : nullptr;
  return nullptr;
}

bool UiBlocksAt(Vec2 screenPoint) {
  Vec2 p = Canvas::fromScreen(screenPoint);
  bool blocked = false;
  VisitUi([&](const UiNode &n) {
    if (blocked || !n.rect.contains(p))
      return;
    auto *img = n.object->GetComponent<Image>();
    if (!(img && img->raycastTarget) && !n.object->GetComponent<Button>())
      return;
    GameObject *root = n.object;
    while (root->parent())
      root = root->parent();
    if (auto *c = root->GetComponent<Canvas>(); c && c->blocksWorld)
      blocked = true;
  });
  return blocked;
}

Button *BackButtonOnTop() {
  Button *top = nullptr;
  VisitUi([&](const UiNode &n) {
    auto *b = n.object->GetComponent<Button>();
    if (b && b->onBack && b->interactable && n.rect.w > 0 && n.rect.h > 0 &&
        ButtonAt(Canvas::toScreen(n.rect.center())) == b)
      top = b;
  });
  return top;
}

std::vector<PressableControl> PressableControls() {
  std::vector<PressableControl> out;
  VisitUi([&](const UiNode &n) {
    auto *b = n.object->GetComponent<Button>();
    if (!b || !b->interactable || n.rect.w <= 0 || n.rect.h <= 0 ||
        ButtonAt(Canvas::toScreen(n.rect.center())) != b)
      return; // a button under a card cannot be pressed
    Vec2 a = Canvas::toScreen({n.rect.x, n.rect.y + n.rect.h});
    Vec2 z = Canvas::toScreen({n.rect.x + n.rect.w, n.rect.y});
    int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    int x1 = static_cast<int>(std::lround(z.x)), y1 = static_cast<int>(std::lround(z.y));
    out.push_back({n.object, Screen::left() + x0, Screen::top() + y0, x1 - x0, y1 - y0});
  });
  return out;
}

} // namespace plv
