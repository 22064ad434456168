#include "platform/web/CanvasExecutor.hpp"

#include "platform/draw/Damage.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plv {

namespace {

// Each call hands over to the page's runtime (Plv), which owns the canvases. Colours go as
// 0..1 floats, rectangles as x, y, w, h.

EM_JS(int, plv_upload, (const uint32_t *argb, int w, int h),
      { return Plv.upload(HEAPU32, argb >> 2, w, h); });
EM_JS(int, plv_streaming, (int w, int h), { return Plv.streaming(w, h); });
EM_JS(void, plv_update, (int id, const uint32_t *argb, int w, int h),
      { Plv.update(id, HEAPU32, argb >> 2, w, h); });
EM_JS(void, plv_release, (int id), { Plv.release(id); });
EM_JS(int, plv_file, (const char *path, int *size),
      { return Plv.file(UTF8ToString(path), HEAP32, size >> 2); });
EM_JS(int, plv_file_texture, (const char *path, int w, int h, int corner),
      { return Plv.fileTexture(UTF8ToString(path), w, h, corner); });
EM_JS(int, plv_text, (const char *text, int px, int bold, int wrap, int align, int *size),
      { return Plv.text(UTF8ToString(text), px, bold, wrap, align, HEAP32, size >> 2); });
EM_JS(int, plv_glyphs, (const char *text, int px, int bold, int *size),
      { return Plv.glyphs(UTF8ToString(text), px, bold, HEAP32, size >> 2); });
EM_JS(void, plv_take_glyphs, (uint32_t * argb), { Plv.takeGlyphs(HEAPU32, argb >> 2); });
EM_JS(void, plv_gradient,
      (float x, float y, float w, float h, float r0, float g0, float b0, float a0, float r1,
       float g1, float b1, float a1),
      { Plv.gradient(x, y, w, h, r0, g0, b0, a0, r1, g1, b1, a1); });
EM_JS(void, plv_shape,
      (int kind, float x, float y, float w, float h, float radius, float size, float r, float g,
       float b, float a),
      { Plv.shape(kind, x, y, w, h, radius, size, r, g, b, a); });
EM_JS(void, plv_quad,
      (int id, int hasSrc, int sx, int sy, int sw, int sh, float x, float y, float w, float h,
       float angle, int flip, float r, float g, float b, float a, int snap),
      { Plv.quad(id, hasSrc, sx, sy, sw, sh, x, y, w, h, angle, flip, r, g, b, a, snap); });
EM_JS(void, plv_pie,
      (int id, float x, float y, float w, float h, float amount, float r, float g, float b,
       float a),
      { Plv.pie(id, x, y, w, h, amount, r, g, b, a); });

EM_JS(void, plv_clip, (int on, int x, int y, int w, int h), { Plv.clip(on, x, y, w, h); });
EM_JS(void, plv_hole, (int x, int y, int w, int h, int hx, int hy, int hw, int hh),
      { Plv.hole(x, y, w, h, hx, hy, hw, hh); });

// A check (the browser test) may ask for every piece painted twice in its frame: with every
// draw, then with the covered ones left out, the page comparing the two.
EM_JS(int, plv_twin_asked, (), { return Plv.twin ? 1 : 0; });
EM_JS(void, plv_twin, (int step, int x, int y, int w, int h), { Plv.twin(step, x, y, w, h); });

enum Shape { Fill = 0, Outline = 1, Shadow = 2 };

// A covered part is left out of a draw only when it saves more than the calls the bands round
// it cost (a call costs about what blending a few thousand pixels does).
constexpr int kWorthCutting = 128 * 128;

PixelRect Outer(ScreenRect r, float grow) {
  int x0 = static_cast<int>(std::floor(r.x - grow)), y0 = static_cast<int>(std::floor(r.y - grow));
  int x1 = static_cast<int>(std::ceil(r.x + r.w + grow));
  int y1 = static_cast<int>(std::ceil(r.y + r.h + grow));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The whole pixels inside r, `margin` pixels in from its edges; empty when none.
PixelRect Inner(ScreenRect r, int margin) {
  int x0 = static_cast<int>(std::ceil(r.x)) + margin,
      y0 = static_cast<int>(std::ceil(r.y)) + margin;
  int x1 = static_cast<int>(std::floor(r.x + r.w)) - margin;
  int y1 = static_cast<int>(std::floor(r.y + r.h)) - margin;
  if (x1 <= x0 || y1 <= y0)
    return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Every draw is held until the piece of the frame it is drawn in is complete, and then left
// out if a later draw leaves every pixel it reaches in the piece fully opaque (a card's face,
// an opaque picture): what lies under cannot show, and in a canvas the browser draws in
// software each layer costs its pixels (the home's menu repaints under the consent card).
// A draw seen only partly covered is drawn whole, unless the page finds that it lands on whole
// pixels (a copy, a plain rectangle): then it leaves out the largest covered part and draws the
// bands round it (Plv.hole). A draw with an anti-aliased edge is never cut: the browser
// anti-aliases it by the clip it is drawn in, so the pixels would move.
void CanvasExecutor::setTarget(int w, int h) {
  flush();
  w_ = w;
  h_ = h;
}

void CanvasExecutor::flush() {
  if (ops_.empty())
    return;
  if (!regionSet_ && (w_ <= 0 || h_ <= 0)) {
    for (const Op &op : ops_)
      play(op);
  } else {
    PixelRect r = regionSet_ ? region_ : PixelRect{0, 0, w_, h_};
    bool twin = plv_twin_asked() != 0;
    if (twin) {
      plv_twin(0, r.x, r.y, r.w, r.h);
      paint(r, false);
      plv_twin(1, r.x, r.y, r.w, r.h);
    }
    paint(r, true);
    if (twin)
      plv_twin(2, r.x, r.y, r.w, r.h);
  }
  ops_.clear();
}

void CanvasExecutor::paint(const PixelRect &region, bool leaveOut) {
  if (regionSet_) {
    plv_clip(1, region.x, region.y, region.w, region.h);
    clipOn_ = true;
  }
  for (size_t j = 0; j < ops_.size(); ++j) {
    PixelRect seen = Damage::common(ops_[j].reach, region);
    if (Damage::area(seen) <= 0)
      continue;
    bool hidden = false;
    PixelRect covered;
    for (size_t k = j + 1; leaveOut && k < ops_.size() && !hidden; ++k)
      for (const PixelRect &cover : ops_[k].covers) {
        PixelRect under = Damage::common(seen, cover);
        hidden = hidden || under == seen;
        if (Damage::area(under) > Damage::area(covered))
          covered = under;
      }
    if (hidden)
      continue;
    if (Damage::area(covered) >= kWorthCutting && mayLandWhole(ops_[j]))
      plv_hole(seen.x, seen.y, seen.w, seen.h, covered.x, covered.y, covered.w, covered.h);
    play(ops_[j]);
  }
}

bool CanvasExecutor::mayLandWhole(const Op &op) {
  switch (op.kind) {
  case Op::Kind::Gradient:
    return true;
  case Op::Kind::Shape:
    return op.shape == Shadow || (op.shape == Fill && op.radius <= 0);
  case Op::Kind::Quad:
    return std::abs(op.angle) < 0.01f && !op.flipX;
  case Op::Kind::Pie:
    return false;
  }
  return false;
}

void CanvasExecutor::play(const Op &op) {
  const ScreenRect &r = op.r;
  switch (op.kind) {
  case Op::Kind::Gradient:
    plv_gradient(r.x, r.y, r.w, r.h, op.c1.r, op.c1.g, op.c1.b, op.c1.a, op.c2.r, op.c2.g, op.c2.b,
                 op.c2.a);
    break;
  case Op::Kind::Shape:
    plv_shape(op.shape, r.x, r.y, r.w, r.h, op.radius, op.size, op.c1.r, op.c1.g, op.c1.b, op.c1.a);
    break;
  case Op::Kind::Quad:
    plv_quad(op.texture, op.hasSrc, op.src.x, op.src.y, op.src.w, op.src.h, r.x, r.y, r.w, r.h,
             op.angle, op.flipX, op.c1.r, op.c1.g, op.c1.b, op.c1.a, op.snap);
    break;
  case Op::Kind::Pie:
    plv_pie(op.texture, r.x, r.y, r.w, r.h, op.amount, op.c1.r, op.c1.g, op.c1.b, op.c1.a);
    break;
  }
}

CanvasExecutor::Texture CanvasExecutor::upload(const Pixels &p) {
  Texture t;
  if (p.empty())
    return t;
  flush();
  t.id = plv_upload(p.argb.data(), p.w, p.h);
  t.w = p.w;
  t.h = p.h;
  return t;
}

CanvasExecutor::TextureId CanvasExecutor::streaming(int w, int h) {
  flush();
  return plv_streaming(w, h);
}

void CanvasExecutor::update(TextureId texture, const Pixels &p) {
  flush();
  plv_update(texture, p.argb.data(), p.w, p.h);
}

void CanvasExecutor::release(TextureId texture) {
  flush();
  plv_release(texture);
}

CanvasExecutor::File CanvasExecutor::file(const std::string &path) {
  if (auto it = files_.find(path); it != files_.end())
    return it->second;
  int size[2] = {0, 0};
  int state = plv_file(path.c_str(), size);
  File f;
  f.state = state == 0   ? File::State::Ready
            : state == 1 ? File::State::Pending
                         : File::State::Missing;
  f.w = size[0];
  f.h = size[1];
  if (f.state != File::State::Pending)
    files_[path] = f;
  return f;
}

CanvasExecutor::Texture CanvasExecutor::fileTexture(const std::string &path, int w, int h,
                                                    int cornerPercent) {
  flush();
  Texture t;
  t.id = plv_file_texture(path.c_str(), w, h, cornerPercent);
  if (t.id) {
    t.w = w;
    t.h = h;
  }
  return t;
}

CanvasExecutor::Texture CanvasExecutor::text(const std::string &text, int pixels, bool bold,
                                             int wrapPixels, TextAlign align) {
  flush();
  int size[2] = {0, 0};
  Texture t;
  t.id = plv_text(text.c_str(), pixels, bold, wrapPixels, static_cast<int>(align), size);
  t.w = size[0];
  t.h = size[1];
  return t;
}

Pixels CanvasExecutor::glyphs(const std::string &text, int pixels, bool bold) {
  int size[2] = {0, 0};
  if (!plv_glyphs(text.c_str(), pixels, bold, size))
    return {};
  Pixels p{size[0], size[1], std::vector<uint32_t>(static_cast<size_t>(size[0]) * size[1])};
  plv_take_glyphs(p.argb.data());
  return p;
}

void CanvasExecutor::gradient(ScreenRect r, Color top, Color bottom) {
  Op op;
  op.kind = Op::Kind::Gradient;
  op.r = r;
  op.c1 = top;
  op.c2 = bottom;
  op.reach = Outer(r, 1);
  if (top.a >= 1 && bottom.a >= 1)
    op.covers[0] = Inner(r, 1);
  ops_.push_back(op);
}

void CanvasExecutor::roundRect(ScreenRect r, float radius, Color c) {
  Op op;
  op.kind = Op::Kind::Shape;
  op.shape = Fill;
  op.r = r;
  op.radius = radius;
  op.c1 = c;
  op.reach = Outer(r, 2);
  if (c.a >= 1) {
    // Inside the corners' arcs: the square whose corners lie on them, and the two bands
    // between the arcs.
    float rad = std::max(0.f, std::min({radius, r.w / 2, r.h / 2}));
    float k = rad * (1 - 1 / std::sqrt(2.f));
    op.covers[0] = Inner({r.x + k, r.y + k, r.w - 2 * k, r.h - 2 * k}, 1);
    op.covers[1] = Inner({r.x, r.y + rad, r.w, r.h - 2 * rad}, 1);
    op.covers[2] = Inner({r.x + rad, r.y, r.w - 2 * rad, r.h}, 1);
  }
  ops_.push_back(op);
}

void CanvasExecutor::outline(ScreenRect r, float radius, float thickness, Color c) {
  Op op;
  op.kind = Op::Kind::Shape;
  op.shape = Outline;
  op.r = r;
  op.radius = radius;
  op.size = thickness;
  op.c1 = c;
  op.reach = Outer(r, 2);
  ops_.push_back(op);
}

void CanvasExecutor::shadow(ScreenRect r, float radius, float blur, Color c) {
  Op op;
  op.kind = Op::Kind::Shape;
  op.shape = Shadow;
  op.r = r;
  op.radius = radius;
  op.size = blur;
  op.c1 = c;
  op.reach = Outer(r, 2 * std::max(1.f, blur) + 4);
  ops_.push_back(op);
}

void CanvasExecutor::quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                          bool flipX, Color tint, bool opaque, bool snap) {
  Op op;
  op.kind = Op::Kind::Quad;
  op.texture = texture;
  op.hasSrc = src != nullptr;
  if (src)
    op.src = *src;
  op.r = dst;
  op.angle = angle;
  op.flipX = flipX;
  op.c1 = tint;
  op.snap = snap;
  bool turned = std::abs(angle) >= 0.01f;
  if (turned) {
    float half = 0.5f * std::hypot(dst.w, dst.h);
    op.reach = Outer({dst.x + dst.w / 2 - half, dst.y + dst.h / 2 - half, 2 * half, 2 * half}, 2);
  } else {
    op.reach = Outer(dst, 2);
  }
  // Two pixels in: the page may move a picture made for its size by up to a pixel.
  if (opaque && texture && tint.a >= 1 && !turned)
    op.covers[0] = Inner(dst, 2);
  ops_.push_back(op);
}

void CanvasExecutor::pie(TextureId texture, ScreenRect r, float amount, Color c) {
  Op op;
  op.kind = Op::Kind::Pie;
  op.texture = texture;
  op.r = r;
  op.amount = amount;
  op.c1 = c;
  op.reach = Outer(r, 2);
  ops_.push_back(op);
}

void CanvasExecutor::clip(const PixelRect *r) {
  flush();
  regionSet_ = r != nullptr;
  if (r) {
    region_ = *r;
  } else if (clipOn_) {
    plv_clip(0, 0, 0, 0, 0);
    clipOn_ = false;
  }
}

} // namespace plv
