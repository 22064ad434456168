// SceneKit: small builders that the scene files assemble objects and widgets with.
#include "scenes/SceneKit.hpp"
#include "platform/LocalizedText.hpp"

namespace plv {

namespace {
// Finds the rectangle or adds one, so the setters can be called in any order and an object never
// gets a second rectangle from them.
RectTransform *rt(GameObject *go) {
  auto *r = go->GetComponent<RectTransform>();
  return r ? r : go->AddComponent<RectTransform>();
}
} // namespace

// Moves the rectangle only. A world sprite is placed through its transform; calling this on one
// would just add a RectTransform.
Node &Node::at(float x, float y) {
  rt(go)->anchoredPosition = {x, y};
  return *this;
}

Node &Node::size(float w, float h) {
  rt(go)->sizeDelta = {w, h};
  return *this;
}

// Because the pivot moves along with the anchors, at() then measures between matching points:
// anchor(0.5, 1) with at(0, -48) puts the widget's top edge 48 below the parent's top.
Node &Node::anchor(float x, float y) {
  RectTransform *r = rt(go);
  r->anchorMin = r->anchorMax = r->pivot = {x, y};
  return *this;
}

// With the anchors at opposite corners, sizeDelta is the difference from the parent's size: an
// inset of 10 gives -20, or 10 off each side. This overwrites earlier at() and size() calls, and a
// later size() would undo the fit.
Node &Node::stretch(float inset) {
  RectTransform *r = rt(go);
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->anchoredPosition = {};
  r->sizeDelta = {-2 * inset, -2 * inset};
  return *this;
}

Node &Node::hidden() {
  go->SetActive(false);
  return *this;
}

Node &Node::traceShown() {
  World::get().panels().watch(go);
  return *this;
}

Node &Node::tag(const char *t) {
  go->tag = t;
  return *this;
}

// Colours whichever of the three components the object has, and does nothing when it has none.
// Children are left alone, so a button's caption keeps its own colour.
Node &Node::color(Color c) {
  if (auto *i = go->GetComponent<Image>())
    i->color = c;
  if (auto *t = go->GetComponent<Text>())
    t->color = c;
  if (auto *s = go->GetComponent<SpriteRenderer>())
    s->color = c;
  return *this;
}

Node &Node::rounded(float radius) {
  if (auto *i = go->GetComponent<Image>())
    i->cornerRadius = radius;
  if (auto *s = go->GetComponent<SpriteRenderer>())
    s->cornerRadius = radius;
  return *this;
}

Node &Node::picture(Sprite s) {
  if (auto *i = go->GetComponent<Image>())
    i->sprite = s;
  if (auto *v = go->GetComponent<SpriteRenderer>())
    v->sprite = s;
  return *this;
}

// Adds to the list and replaces nothing, so calling it twice leaves the button with two
// operations.
Node &Node::onClick(const char *target, const char *operation) {
  auto *b = go->GetComponent<Button>();
  if (!b)
    b = go->AddComponent<Button>();
  b->onClick.push_back({target, operation});
  return *this;
}

Node &Node::closesOnBack() {
  auto *b = go->GetComponent<Button>();
  if (!b)
    b = go->AddComponent<Button>();
  b->onBack = true;
  return *this;
}

// An object has one Animator here: a second call replaces the clip, length and loop, while events
// already added stay.
Node &Node::animate(const char *clip, float length, bool loop) {
  auto *a = go->GetComponent<Animator>();
  if (!a)
    a = go->AddComponent<Animator>();
  a->clip = clip;
  a->length = length;
  a->loop = loop;
  return *this;
}

// May come before or after animate(), as either one makes the Animator if it is missing.
Node &Node::event(float at, const char *operation, const char *target) {
  auto *a = go->GetComponent<Animator>();
  if (!a)
    a = go->AddComponent<Animator>();
  a->events.push_back({at, operation, target});
  return *this;
}

Node Kit::object(const char *name, GameObject *parent) {
  return {World::get().create(name, parent)};
}

// The size is stored as the transform's scale, with z kept at 1, so changing the scale later
// resizes the sprite.
Node Kit::sprite(const char *name, Vec3 position, Vec2 size, Color c, int order,
                 GameObject *parent) {
  Node n = object(name, parent);
  n.go->transform.localPosition = position;
  n.go->transform.localScale = {size.x, size.y, 1};
  auto *s = n.go->AddComponent<SpriteRenderer>();
  s->color = c;
  s->sortingOrder = order;
  return n;
}

Node Kit::canvas(const char *name, int sortingOrder) {
  Node n = object(name);
  n.go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  n.go->AddComponent<RectTransform>();
  return n;
}

Node Kit::rect(GameObject *parent, const char *name) {
  Node n = object(name, parent);
  n.go->AddComponent<RectTransform>();
  return n;
}

Node Kit::panel(GameObject *parent, const char *name, Color c) {
  Node n = rect(parent, name);
  auto *i = n.go->AddComponent<Image>();
  i->color = c;
  i->cornerRadius = 36;
  return n;
}

// raycastTarget is off so that a picture lying over a button does not take its presses.
Node Kit::image(GameObject *parent, const char *name, Sprite s) {
  Node n = rect(parent, name);
  auto *i = n.go->AddComponent<Image>();
  i->sprite = std::move(s);
  i->preserveAspect = true;
  i->raycastTarget = false;
  return n;
}

// The default height fits one line: a font size of 40 gives 56. Text of several lines needs its
// own size() afterwards.
Node Kit::label(GameObject *parent, const char *name, const std::string &text, float fontSize,
                Color c) {
  Node n = rect(parent, name);
  auto *t = n.go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = c;
  n.size(640, fontSize * 1.4f);
  return n;
}

// An empty caption makes no "Label" child, so code that looks the child up must have passed a
// caption. The label is stretched after it is made, which replaces its default 640 width with the
// button's own.
Node Kit::button(GameObject *parent, const char *name, const std::string &caption, Color c) {
  Node n = rect(parent, name);
  auto *i = n.go->AddComponent<Image>();
  i->color = c;
  i->cornerRadius = 40;
  n.go->AddComponent<Button>();
  n.size(400, 96);
  if (!caption.empty()) {
    Node t = label(n.go, "Label", caption, 42, palette::White);
    t.stretch();
    t.get<Text>()->bold = true;
  }
  return n;
}

// The text is looked up once here for the first showing; the LocalizedText component holds the
// message itself, so the wording can be looked up again.
Node Kit::label(GameObject *parent, const char *name, const Message &text, float fontSize,
                Color c) {
  Node n = label(parent, name, MessageCatalogue::text(text), fontSize, c);
  n.go->AddComponent<LocalizedText>()->message = text;
  return n;
}

// The empty std::string picks the plain-text overload, which then adds no label. Passing the
// caption on would call this same overload without end.
Node Kit::button(GameObject *parent, const char *name, const Message &caption, Color c) {
  Node n = button(parent, name, std::string(), c);
  Node t = label(n.go, "Label", caption, 42, palette::White);
  t.stretch();
  t.get<Text>()->bold = true;
  return n;
}

// Starts full, with the value equal to the maximum.
Node Kit::slider(GameObject *parent, const char *name, float max, Color fill) {
  Node n = rect(parent, name);
  auto *s = n.go->AddComponent<Slider>();
  s->maxValue = max;
  s->setValue(max);
  s->fillColor = fill;
  n.size(600, 28);
  return n;
}

} // namespace plv
