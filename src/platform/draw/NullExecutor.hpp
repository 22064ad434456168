// NullExecutor: a drawing executor that makes and draws nothing: what a picture painted aside
// is given, as its kind asks nothing of it, and the tests and benchmarks that watch one part
// of the drawing front, overriding what they count or need.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

namespace plv {

class NullExecutor : public DrawExecutor {
public:
  Texture upload(const Pixels &) override { return {}; }
  TextureId streaming(int, int) override { return 0; }
  void update(TextureId, const Pixels &) override {}
  void release(TextureId) override {}
  File file(const std::string &) override { return {}; }
  Texture fileTexture(const std::string &, int, int, int) override { return {}; }
  Texture text(const std::string &, int, bool, int, TextAlign) override { return {}; }
  Pixels glyphs(const std::string &, int, bool) override { return {}; }
  void gradient(ScreenRect, Color, Color) override {}
  void roundRect(ScreenRect, float, Color) override {}
  void outline(ScreenRect, float, float, Color) override {}
  void shadow(ScreenRect, float, float, Color) override {}
  void quad(TextureId, const PixelRect *, ScreenRect, float, bool, Color, bool, bool) override {}
  void pie(TextureId, ScreenRect, float, Color) override {}
};

} // namespace plv
