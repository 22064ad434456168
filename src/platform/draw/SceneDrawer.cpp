#include "platform/draw/SceneDrawer.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/Ui.hpp"
#include "platform/World.hpp"
#include "platform/draw/PictureKinds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plv {

namespace {

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
float luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Rotates v by `degrees` clockwise on screen (y down), or counter-clockwise in y-up units.
Vec2 turn(Vec2 v, float degrees) {
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

ScreenRect box(Vec2 centre, Vec2 size) {
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Fits a picture of aspect w/h inside `size`, keeping its proportions.
Vec2 fit(Vec2 size, float aspect) {
  if (size.x <= 0 || size.y <= 0 || aspect <= 0)
    return size;
  return size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
}

// The screen angle of a UI object's own z rotation.
float uiAngle(const GameObject *o) {
  Quat q = o->transform.rotation();
  if (q == Quat::Identity())
    return 0;
  float z = q.eulerAngles().z;
  return -(z > 180 ? z - 360 : z);
}

} // namespace

SceneDrawer::SceneDrawer(DrawExecutor &draw, const std::string &contentDir)
    : draw_(draw), pictures_(draw), texts_(draw), globes_(draw, contentDir) {}

void SceneDrawer::draw() {
  collectMotions();
  Camera *cam = Camera::main();
  drawBackdrop(cam);
  if (cam)
    drawWorld(cam);
  drawUi();
  globes_.endFrame();
  draw_.endFrame();
  texts_.endFrame();
  pictures_.endFrame();
}

void SceneDrawer::collectMotions() {
  motions_.clear();
  motionMask_ = 0;
  for (Animator *a : FindObjectsOfType<Animator>()) {
    // A disabled animator holds its pose.
    Motion m = Motions::of(*a);
    if (!m.identity()) {
      motions_[a->gameObject()] = m;
      motionMask_ |= maskBit(a->gameObject());
    }
  }
}

void SceneDrawer::drawBackdrop(Camera *cam) {
  Color bg = cam ? cam->backgroundColor : Color::Hex(0x8ecae6);
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A soft light from above, so the backdrop is not a flat fill.
  draw_.gradient({0, 0, w, h}, mix(bg, Color::White(), 0.22f), scaled(bg, 0.93f));
}

// World ----------------------------------------------------------------------------------

SceneDrawer::Placed SceneDrawer::placeWorld(GameObject *o, Camera *cam, Vec2 centre, Vec2 size,
                                            float angle) const {
  Placed p{centre, size, angle, 1};
  if (motions_.empty())
    return p;
  for (GameObject *a = o; a; a = a->parent()) {
    const Motion *found = motionOf(a);
    if (!found)
      continue;
    const Motion &m = *found;
    Vec2 origin = cam->WorldToScreenPoint(a->transform.position());
    Vec2 d = p.centre - origin;
    d = turn({d.x * m.scale * m.scaleX, d.y * m.scale}, -m.angle);
    p.centre = origin + d + Vec2{m.offset.x, -m.offset.y} * Canvas::scale();
    p.size = {p.size.x * m.scale * m.scaleX, p.size.y * m.scale};
    p.angle -= m.angle;
    p.alpha *= m.alpha;
  }
  return p;
}

void SceneDrawer::drawWorld(Camera *cam) {
  struct Item {
    int order;
    uint64_t index;
    GameObject *object;
    SpriteRenderer *sprite;
    MeshRenderer *mesh;
  };
  // An object draws its sprite, or else its mesh; in the order the objects were made.
  std::vector<Item> items;
  World &world = World::get();
  world.eachOfType<SpriteRenderer>(
      [&](SpriteRenderer *s) {
        if (s->enabled)
          items.push_back({s->sortingOrder, s->gameObject()->order(), s->gameObject(), s, nullptr});
      },
      true);
  world.eachOfType<MeshRenderer>(
      [&](MeshRenderer *m) {
        auto *s = m->gameObject()->GetComponent<SpriteRenderer>();
        if (m->enabled && !(s && s->enabled))
          items.push_back({0, m->gameObject()->order(), m->gameObject(), nullptr, m});
      },
      true);
  std::sort(items.begin(), items.end(),
            [](const Item &a, const Item &b) { return a.index < b.index; });
  // Meshes share one order; among them the farther is drawn first, so a marker on the far
  // side of the globe goes behind it.
  std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
    if (a.order != b.order)
      return a.order < b.order;
    if (a.mesh && b.mesh)
      return a.object->transform.position().z > b.object->transform.position().z;
    return false;
  });

  const float ppu = cam->orthographicSize > 0 ? Screen::height() / (2 * cam->orthographicSize) : 1;
  // Where the globes are on screen: a marker on a globe's far side is hidden whole, even
  // where its own disc would reach past the globe's edge.
  struct Disc {
    Vec2 centre;
    float radius, z;
  };
  std::vector<Disc> globes;
  if (pictures_.checksAhead()) {
    std::vector<std::string> files;
    for (const Item &it : items)
      if (it.sprite && it.sprite->sprite)
        files.push_back(it.sprite->sprite.key);
    pictures_.checkAhead(files);
  }
  for (const Item &it : items)
    if (it.mesh && it.mesh->mesh == MeshRenderer::Mesh::Globe) {
      Transform &t = it.object->transform;
      Vec3 s = t.lossyScale();
      float across = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
      globes.push_back(
          {cam->WorldToScreenPoint(t.position()), across * ppu * 0.5f, t.position().z});
      // Its first drawing is made aside while the pictures before it are drawn.
      globes_.expect(across * ppu * 0.5f, t.rotation(),
                     {it.mesh->material.color, it.mesh->land, it.mesh->borders});
    }
  auto behindAGlobe = [&](Vec2 at, float z) {
    for (const Disc &g : globes)
      if (z > g.z && (at - g.centre).length() < g.radius)
        return true;
    return false;
  };
  for (const Item &it : items) {
    Transform &t = it.object->transform;
    Vec3 scale = t.lossyScale();
    Quat q = t.rotation();
    // The unit square's axes after the object's rotation, seen straight on: a turn about y
    // narrows the picture (a tile's flip), a turn about z tilts it.
    Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0};
    Vec2 a{ax.x, ax.y}, b{ay.x, ay.y};
    if (a.x * b.y - a.y * b.x < 0)
      a = a * -1; // seen from behind: the same picture, not a mirror image
    float angle =
        a.length() > 1e-4f ? std::atan2(a.y, a.x) * kRad2Deg : std::atan2(-b.x, b.y) * kRad2Deg;
    Vec2 size{std::fabs(scale.x) * a.length() * ppu, std::fabs(scale.y) * b.length() * ppu};
    Vec2 centre = cam->WorldToScreenPoint(t.position());
    if (it.mesh) {
      // A sphere looks the same from every side: its size is its largest scale.
      float across = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
      Placed ball = placeWorld(it.object, cam, centre, {across * ppu, across * ppu}, 0);
      float d = std::max(ball.size.x, ball.size.y);
      if (ball.alpha <= 0.004f || d < 0.5f)
        continue;
      if (it.mesh->mesh == MeshRenderer::Mesh::Globe && globes_.available()) {
        GlobeStyle style{it.mesh->material.color, it.mesh->land, it.mesh->borders};
        globes_.draw(ball.centre, d * 0.5f, q, style, ball.alpha);
        continue;
      }
      if (it.mesh->mesh != MeshRenderer::Mesh::Globe && behindAGlobe(centre, t.position().z))
        continue;
      const char *key = it.mesh->mesh == MeshRenderer::Mesh::Globe ? "gen:globe:0" : "gen:sphere:0";
      Pictures::Picture pic = pictures_.get(key, d, d);
      Color c =
          it.mesh->mesh == MeshRenderer::Mesh::Globe ? Color::White() : it.mesh->material.color;
      draw_.quad(pic.id, nullptr, box(ball.centre, {d, d}), 0, false, faded(c, ball.alpha));
      continue;
    }

    Placed p = placeWorld(it.object, cam, centre, size, -angle);
    if (p.alpha <= 0.004f || p.size.x < 0.5f || p.size.y < 0.5f)
      continue;

    const SpriteRenderer &s = *it.sprite;
    Color c = faded(s.color, p.alpha);
    bool flip = s.flipX != (scale.x < 0);
    if (s.sprite && s.cover && !Pictures::generated(s.sprite.key)) {
      // Drawn a little larger than the box, keeping its proportions, and cut to the box.
      float a = pictures_.aspect(s.sprite.key);
      Vec2 covered =
          p.size.x / p.size.y > a ? Vec2{p.size.x, p.size.x / a} : Vec2{p.size.y * a, p.size.y};
      Pictures::Picture pic = pictures_.get(s.sprite.key, covered.x, covered.y, 0);
      int tw = pic.w, th = pic.h;
      float fx = p.size.x / covered.x, fy = p.size.y / covered.y;
      PixelRect src{static_cast<int>(std::lround(tw * (1 - fx) * 0.5f)),
                    static_cast<int>(std::lround(th * (1 - fy) * 0.5f)),
                    static_cast<int>(std::lround(tw * fx)), static_cast<int>(std::lround(th * fy))};
      draw_.quad(pic.id, &src, box(p.centre, p.size), p.angle, flip, c, pic.opaque, false);
    } else if (s.sprite) {
      Vec2 drawnSize = p.size;
      if (s.preserveAspect)
        drawnSize = fit(p.size, pictures_.aspect(s.sprite.key));
      float corner = s.cornerRadius > 0 && !Pictures::generated(s.sprite.key) && drawnSize.x > 0
                         ? s.cornerRadius * ppu / drawnSize.x
                         : 0;
      Pictures::Picture pic = pictures_.get(s.sprite.key, drawnSize.x, drawnSize.y, corner);
      for (const Sprite &next : s.next)
        pictures_.ahead(next.key, drawnSize.x, drawnSize.y);
      ScreenRect r = box(p.centre, drawnSize);
      draw_.quad(pic.id, nullptr, r, p.angle, flip, c, pic.opaque && corner == 0);
      // A frame around the picture (a flag's white border), drawn when it stands upright.
      if (pic.id && s.outline.a > 0 && std::fabs(p.angle) < 0.01f)
        draw_.outline(r, corner * drawnSize.x, std::max(2.0f, 0.06f * ppu),
                      faded(s.outline, p.alpha));
    } else {
      float radius = s.cornerRadius * ppu * std::min(p.size.x / std::max(size.x, 1e-3f), 1.0f);
      ScreenRect r = box(p.centre, p.size);
      draw_.roundRect(r, radius, c);
      if (s.outline.a > 0)
        draw_.outline(r, radius, std::max(2.0f, 0.05f * ppu), faded(s.outline, p.alpha));
    }
  }
}

// Widgets --------------------------------------------------------------------------------

SceneDrawer::Placed SceneDrawer::placeUi(GameObject *o, Rect rect, float angle) const {
  Vec2 c = rect.center();
  Vec2 size{rect.w, rect.h};
  float alpha = 1, turned = 0;
  if (!motions_.empty())
    for (GameObject *a = o; a; a = a->parent()) {
      const Motion *found = motionOf(a);
      if (!found)
        continue;
      const Motion &m = *found;
      auto *rt = a->GetComponent<RectTransform>();
      Vec2 origin = rt && a->parent() && !a->GetComponent<Canvas>()
                        ? rt->worldRect().center()
                        : Vec2{Canvas::kReferenceWidth * 0.5f, Canvas::height() * 0.5f};
      Vec2 d = c - origin;
      d = turn({d.x * m.scale * m.scaleX, d.y * m.scale}, m.angle);
      c = origin + d + m.offset;
      size = {size.x * m.scale * m.scaleX, size.y * m.scale};
      turned += m.angle;
      alpha *= m.alpha;
    }
  float k = Canvas::scale();
  return {Canvas::toScreen(c), size * k, angle - turned, alpha};
}

void SceneDrawer::drawUi() {
  VisitUi([&](const UiNode &n) {
    GameObject *o = n.object;
    auto *image = o->GetComponent<Image>();
    auto *slider = o->GetComponent<Slider>();
    auto *text = o->GetComponent<Text>();
    if (!image && !slider && !text)
      return;
    Placed p = placeUi(o, n.rect, uiAngle(o));
    if (p.alpha <= 0.004f || p.size.x < 0.5f || p.size.y < 0.5f)
      return;
    if (image)
      drawImage(n, p);
    if (slider)
      drawSlider(n, p);
    if (text)
      drawText(n, p);
  });
}

void SceneDrawer::drawImage(const UiNode &n, const Placed &p) {
  const Image &img = *n.object->GetComponent<Image>();
  const Button *button = n.object->GetComponent<Button>();
  const float k = Canvas::scale();
  const float unit = k * std::min(p.size.x / std::max(n.rect.w * k, 1e-3f),
                                  p.size.y / std::max(n.rect.h * k, 1e-3f));
  Color c = faded(img.color, p.alpha);
  if (button && !button->interactable)
    c = faded(mix(c, Color{0.72f, 0.75f, 0.78f, c.a}, 0.75f), 0.75f);
  else if (button && button->pressed)
    c = scaled(c, 0.82f);
  ScreenRect r = box(p.centre, p.size);

  // A face kind names a colour: the image is drawn as a plain shape of that colour.
  Color faceColour;
  std::string mark;
  bool plain =
      !img.sprite || (Pictures::generated(img.sprite.key) &&
                      PictureKinds::face(PictureKinds::kindOf(img.sprite.key), faceColour, &mark));
  if (img.sprite && plain)
    c = {c.r * faceColour.r, c.g * faceColour.g, c.b * faceColour.b, c.a * faceColour.a};

  // A button with an icon: a plate in the button's colour, the icon in white on it.
  if (button && img.sprite && Pictures::generated(img.sprite.key) &&
      PictureKinds::icon(PictureKinds::kindOf(img.sprite.key))) {
    float radius = std::min(r.w, r.h) * 0.32f;
    float lip = 7 * unit;
    if (!button->pressed)
      draw_.roundRect({r.x, r.y + lip, r.w, r.h}, radius, scaled(c, 0.78f));
    ScreenRect face{r.x, r.y + (button->pressed ? lip * 0.6f : 0), r.w, r.h};
    draw_.roundRect(face, radius, c);
    float inset = std::min(r.w, r.h) * 0.14f;
    ScreenRect icon{face.x + inset, face.y + inset, face.w - 2 * inset, face.h - 2 * inset};
    Vec2 is = fit({icon.w, icon.h}, pictures_.aspect(img.sprite.key));
    icon = box({icon.x + icon.w * 0.5f, icon.y + icon.h * 0.5f}, is);
    Pictures::Picture pic = pictures_.get(img.sprite.key, is.x, is.y);
    draw_.quad(pic.id, nullptr, icon, p.angle, false,
               faded(Color::White(), p.alpha * (button->interactable ? 1 : 0.7f)));
    return;
  }

  if (!plain) {
    Vec2 size = p.size;
    float aspect = pictures_.aspect(img.sprite.key);
    if (img.preserveAspect)
      size = fit(size, aspect);
    float corner = img.cornerRadius > 0 && !Pictures::generated(img.sprite.key) && size.x > 0
                       ? img.cornerRadius * unit / size.x
                       : 0;
    Pictures::Picture pic = pictures_.get(img.sprite.key, size.x, size.y, corner);
    if (!pic.id)
      return;
    ScreenRect dst = box(p.centre, size);
    switch (img.fill) {
    case Image::Fill::None:
      draw_.quad(pic.id, nullptr, dst, p.angle, false, c, pic.opaque);
      // An edge, so a white flag still has a shape on a pale card.
      if (img.outline.a > 0 && std::fabs(p.angle) < 0.01f)
        draw_.outline(dst, corner * size.x, std::max(2.0f, 3 * unit), faded(img.outline, p.alpha));
      break;
    case Image::Fill::Horizontal: {
      float f = img.fillAmount();
      PixelRect src{0, 0, std::max(1, static_cast<int>(std::lround(pic.w * f))), pic.h};
      if (f > 0)
        draw_.quad(pic.id, &src, {dst.x, dst.y, dst.w * f, dst.h}, 0, false, c);
      break;
    }
    case Image::Fill::Radial:
      draw_.pie(pic.id, dst, img.fillAmount(), c);
      break;
    }
    return;
  }

  // A plain rounded shape in its colour.
  float radius = img.cornerRadius * unit;
  bool fullScreen = n.rect.w >= Canvas::kReferenceWidth - 1 && n.rect.h >= Canvas::height() - 1;
  if (img.fill == Image::Fill::Radial) {
    draw_.pie(0, r, img.fillAmount(), c);
    return;
  }
  if (img.fill == Image::Fill::Horizontal) {
    float f = img.fillAmount();
    if (f <= 0)
      return;
    // A bar fills from the left; below its height it shrinks into a fading dot.
    float w = std::max(r.w * f, std::min(r.w, r.h));
    draw_.roundRect({r.x, r.y, w, r.h}, radius, faded(c, std::min(1.0f, r.w * f / r.h)));
    return;
  }
  if (button) {
    // A raised button: a darker lip under the face; pressed, the face sinks onto it.
    float lip = std::min(8 * unit, r.h * 0.12f);
    if (button->pressed) {
      draw_.roundRect({r.x, r.y + lip, r.w, r.h}, radius, c);
    } else {
      draw_.shadow({r.x, r.y + lip * 1.5f, r.w, r.h}, radius, 6 * unit,
                   {0.01f, 0.19f, 0.28f, 0.16f * c.a});
      draw_.roundRect({r.x, r.y + lip, r.w, r.h}, radius,
                      mix(scaled(c, 0.78f), Color{0.01f, 0.19f, 0.28f, c.a}, 0.08f));
      draw_.roundRect(r, radius, c);
      // A faint shine across the upper half.
      draw_.roundRect({r.x + radius * 0.6f, r.y + r.h * 0.09f, r.w - radius * 1.2f, r.h * 0.16f},
                      r.h * 0.08f, faded(Color::White(), 0.12f * c.a));
    }
  } else {
    // Cards and panels float a little above what is behind them.
    if (!fullScreen && radius > 2 && c.a > 0.85f)
      draw_.shadow({r.x, r.y + 10 * unit, r.w, r.h}, radius, 16 * unit,
                   {0.01f, 0.19f, 0.28f, 0.22f * c.a});
    draw_.roundRect(r, radius, c);
  }
  if (img.outline.a > 0)
    draw_.outline(r, radius, std::max(2.0f, 5 * unit), faded(img.outline, p.alpha));
  if (!mark.empty()) {
    float side = std::min(r.w, r.h) * 0.62f;
    float sink = button && button->pressed ? std::min(8 * unit, r.h * 0.12f) : 0;
    Pictures::Picture pic = pictures_.get("gen:" + mark + ":0", side, side);
    draw_.quad(pic.id, nullptr, box({r.x + r.w * 0.5f, r.y + r.h * 0.5f + sink}, {side, side}), 0,
               false, faded(Color::White(), p.alpha));
  }
}

void SceneDrawer::drawSlider(const UiNode &n, const Placed &p) {
  const Slider &s = *n.object->GetComponent<Slider>();
  ScreenRect r = box(p.centre, p.size);
  float radius = r.h * 0.5f;
  draw_.roundRect(r, radius, faded(s.backColor, p.alpha));
  float inset = std::max(1.0f, r.h * 0.16f);
  ScreenRect in{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
  float v = Clamp01(s.normalizedValue());
  if (v <= 0 || in.w <= 0 || in.h <= 0)
    return;
  float w = in.w * v;
  float alpha = p.alpha * std::min(1.0f, w / in.h);
  w = std::max(w, in.h);
  Color fill = faded(s.fillColor, alpha);
  draw_.roundRect({in.x, in.y, w, in.h}, in.h * 0.5f, fill);
  draw_.roundRect(
      {in.x + in.h * 0.3f, in.y + in.h * 0.14f, std::max(0.0f, w - in.h * 0.6f), in.h * 0.28f},
      in.h * 0.14f, faded(Color::White(), 0.3f * alpha));
}

void SceneDrawer::drawText(const UiNode &n, const Placed &p) {
  const Text &t = *n.object->GetComponent<Text>();
  if (t.text.empty())
    return;
  const float k = Canvas::scale();
  // Rendered at the laid-out size; a motion only scales the result.
  float unscaledW = n.rect.w * k, unscaledH = n.rect.h * k;
  int px = static_cast<int>(std::lround(t.fontSize * k * n.scale.y));
  TextCache::Align align = t.alignment == Text::Align::Left    ? TextCache::Align::Left
                           : t.alignment == Text::Align::Right ? TextCache::Align::Right
                                                               : TextCache::Align::Center;
  int wrap = std::max(1, static_cast<int>(unscaledW));
  TextCache::Block b = texts_.get(t.text, px, t.bold, wrap, align);
  if (!b.id)
    return;
  // Too big for its box (a long word, a long translation): the largest size that fits,
  // found in a few steps since a smaller size also wraps differently.
  for (int tries = 0; tries < 4 && px > 8; ++tries) {
    float over = std::max(b.w / std::max(unscaledW, 1.0f), b.h / std::max(unscaledH, 1.0f));
    if (over <= 1.02f)
      break;
    px = std::max(8, static_cast<int>(px / std::max(over, 1.05f)));
    b = texts_.get(t.text, px, t.bold, wrap, align);
    if (!b.id)
      return;
  }
  float s = p.size.y / std::max(unscaledH, 1e-3f);
  Vec2 size{b.w * s, b.h * s};
  ScreenRect r = box(p.centre, p.size);
  float x = align == TextCache::Align::Left    ? r.x
            : align == TextCache::Align::Right ? r.x + r.w - size.x
                                               : p.centre.x - size.x * 0.5f;
  ScreenRect dst{x, p.centre.y - size.y * 0.5f, size.x, size.y};
  Color c = faded(t.color, p.alpha);
  if (t.shadow) {
    Color shade =
        luma(t.color) > 0.5f ? Color{0.01f, 0.19f, 0.28f, 0.45f * c.a} : Color{1, 1, 1, 0.6f * c.a};
    float d = std::max(1.0f, px * 0.06f * s);
    draw_.quad(b.id, nullptr, {dst.x, dst.y + d, dst.w, dst.h}, p.angle, false, shade);
  }
  draw_.quad(b.id, nullptr, dst, p.angle, false, c);
}

} // namespace plv
