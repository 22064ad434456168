// CanvasExecutor: the drawing front's primitives on the page's Canvas 2D (page/plovrantis-page.js
// keeps the canvases): pictures decoded by the browser, text in the page's Quicksand, shapes
// as anti-aliased paths.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

namespace plv {

class CanvasExecutor : public DrawExecutor {
public:
  Texture upload(const Pixels &pixels) override;
  TextureId streaming(int w, int h) override;
  void update(TextureId texture, const Pixels &pixels) override;
  void release(TextureId texture) override;
  File file(const std::string &path) override;
  Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) override;
  Texture text(const std::string &text, int pixels, bool bold, int wrapPixels,
               TextAlign align) override;
  Pixels glyphs(const std::string &text, int pixels, bool bold) override;

  void gradient(ScreenRect r, Color top, Color bottom) override;
  void roundRect(ScreenRect r, float radius, Color c) override;
  void outline(ScreenRect r, float radius, float thickness, Color c) override;
  void shadow(ScreenRect r, float radius, float blur, Color c) override;
  void quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle, bool flipX,
            Color tint, bool opaque, bool snap) override;
  void pie(TextureId texture, ScreenRect r, float amount, Color c) override;
};

} // namespace plv
