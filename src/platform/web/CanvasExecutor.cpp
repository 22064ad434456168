#include "platform/web/CanvasExecutor.hpp"

#include <emscripten.h>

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

enum Shape { Fill = 0, Outline = 1, Shadow = 2 };

} // namespace

CanvasExecutor::Texture CanvasExecutor::upload(const Pixels &p) {
  Texture t;
  if (p.empty())
    return t;
  t.id = plv_upload(p.argb.data(), p.w, p.h);
  t.w = p.w;
  t.h = p.h;
  return t;
}

CanvasExecutor::TextureId CanvasExecutor::streaming(int w, int h) { return plv_streaming(w, h); }

void CanvasExecutor::update(TextureId texture, const Pixels &p) {
  plv_update(texture, p.argb.data(), p.w, p.h);
}

void CanvasExecutor::release(TextureId texture) { plv_release(texture); }

CanvasExecutor::File CanvasExecutor::file(const std::string &path) {
  int size[2] = {0, 0};
  int state = plv_file(path.c_str(), size);
  File f;
  f.state = state == 0   ? File::State::Ready
            : state == 1 ? File::State::Pending
                         : File::State::Missing;
  f.w = size[0];
  f.h = size[1];
  return f;
}

CanvasExecutor::Texture CanvasExecutor::fileTexture(const std::string &path, int w, int h,
                                                    int cornerPercent) {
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
  plv_gradient(r.x, r.y, r.w, r.h, top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b,
               bottom.a);
}

void CanvasExecutor::roundRect(ScreenRect r, float radius, Color c) {
  plv_shape(Fill, r.x, r.y, r.w, r.h, radius, 0, c.r, c.g, c.b, c.a);
}

void CanvasExecutor::outline(ScreenRect r, float radius, float thickness, Color c) {
  plv_shape(Outline, r.x, r.y, r.w, r.h, radius, thickness, c.r, c.g, c.b, c.a);
}

void CanvasExecutor::shadow(ScreenRect r, float radius, float blur, Color c) {
  plv_shape(Shadow, r.x, r.y, r.w, r.h, radius, blur, c.r, c.g, c.b, c.a);
}

void CanvasExecutor::quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                          bool flipX, Color tint, bool, bool snap) {
  PixelRect s = src ? *src : PixelRect{};
  plv_quad(texture, src != nullptr, s.x, s.y, s.w, s.h, dst.x, dst.y, dst.w, dst.h, angle, flipX,
           tint.r, tint.g, tint.b, tint.a, snap);
}

void CanvasExecutor::pie(TextureId texture, ScreenRect r, float amount, Color c) {
  plv_pie(texture, r.x, r.y, r.w, r.h, amount, c.r, c.g, c.b, c.a);
}

void CanvasExecutor::clip(const PixelRect *r) {
  PixelRect c = r ? *r : PixelRect{};
  plv_clip(r != nullptr, c.x, c.y, c.w, c.h);
}

} // namespace plv
