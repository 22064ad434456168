#include "platform/draw/DrawRecorder.hpp"

namespace plv {

DrawRecorder::~DrawRecorder() {
  for (TextureId t : released_)
    to_.release(t);
}

bool DrawRecorder::finish() {
  bool draw = changed_ || frame_ != last_;
  if (draw)
    for (const Draw &d : frame_)
      play(d);
  for (TextureId t : released_)
    to_.release(t);
  released_.clear();
  if (endFrame_)
    to_.endFrame();
  endFrame_ = false;
  changed_ = false;
  last_.swap(frame_);
  frame_.clear();
  return draw;
}

DrawExecutor::Texture DrawRecorder::upload(const Pixels &pixels) {
  changed_ = true;
  return to_.upload(pixels);
}

DrawExecutor::TextureId DrawRecorder::streaming(int w, int h) {
  changed_ = true;
  return to_.streaming(w, h);
}

void DrawRecorder::update(TextureId texture, const Pixels &pixels) {
  changed_ = true;
  to_.update(texture, pixels);
}

DrawExecutor::Texture DrawRecorder::fileTexture(const std::string &path, int w, int h,
                                                int cornerPercent) {
  changed_ = true;
  return to_.fileTexture(path, w, h, cornerPercent);
}

DrawExecutor::Texture DrawRecorder::text(const std::string &text, int pixels, bool bold,
                                         int wrapPixels, TextAlign align) {
  changed_ = true;
  return to_.text(text, pixels, bold, wrapPixels, align);
}

void DrawRecorder::gradient(ScreenRect r, Color top, Color bottom) {
  Draw d;
  d.kind = Draw::Kind::Gradient;
  d.r = r, d.c1 = top, d.c2 = bottom;
  frame_.push_back(d);
}

void DrawRecorder::roundRect(ScreenRect r, float radius, Color c) {
  Draw d;
  d.kind = Draw::Kind::RoundRect;
  d.r = r, d.a = radius, d.c1 = c;
  frame_.push_back(d);
}

void DrawRecorder::outline(ScreenRect r, float radius, float thickness, Color c) {
  Draw d;
  d.kind = Draw::Kind::Outline;
  d.r = r, d.a = radius, d.b = thickness, d.c1 = c;
  frame_.push_back(d);
}

void DrawRecorder::shadow(ScreenRect r, float radius, float blur, Color c) {
  Draw d;
  d.kind = Draw::Kind::Shadow;
  d.r = r, d.a = radius, d.b = blur, d.c1 = c;
  frame_.push_back(d);
}

void DrawRecorder::quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                        bool flipX, Color tint, bool opaque, bool snap) {
  Draw d;
  d.kind = Draw::Kind::Quad;
  d.texture = texture;
  d.hasSrc = src != nullptr;
  if (src)
    d.src = *src;
  d.r = dst, d.a = angle, d.flipX = flipX, d.c1 = tint, d.opaque = opaque, d.snap = snap;
  frame_.push_back(d);
}

void DrawRecorder::pie(TextureId texture, ScreenRect r, float amount, Color c) {
  Draw d;
  d.kind = Draw::Kind::Pie;
  d.texture = texture;
  d.r = r, d.a = amount, d.c1 = c;
  frame_.push_back(d);
}

void DrawRecorder::play(const Draw &d) {
  switch (d.kind) {
  case Draw::Kind::Gradient:
    to_.gradient(d.r, d.c1, d.c2);
    break;
  case Draw::Kind::RoundRect:
    to_.roundRect(d.r, d.a, d.c1);
    break;
  case Draw::Kind::Outline:
    to_.outline(d.r, d.a, d.b, d.c1);
    break;
  case Draw::Kind::Shadow:
    to_.shadow(d.r, d.a, d.b, d.c1);
    break;
  case Draw::Kind::Quad:
    to_.quad(d.texture, d.hasSrc ? &d.src : nullptr, d.r, d.a, d.flipX, d.c1, d.opaque, d.snap);
    break;
  case Draw::Kind::Pie:
    to_.pie(d.texture, d.r, d.a, d.c1);
    break;
  }
}

} // namespace plv
