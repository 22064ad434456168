// CanvasExecutor: the drawing front's primitives on the page's Canvas 2D (page/plovrantis-page.js
// keeps the canvases): pictures decoded by the browser, text in the page's Quicksand, shapes
// as anti-aliased paths.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

namespace plv {

class CanvasExecutor : public DrawExecutor {
public:
  // Canvases made from the game's pixels: a canvas each, kept by the page.
  Texture upload(const Pixels &pixels) override;
  TextureId streaming(int w, int h) override;
  void update(TextureId texture, const Pixels &pixels) override;
  void release(TextureId texture) override;
  // Paths, strokes and blurs of the canvas itself.
  void roundRect(ScreenRect r, float radius, Color c) override;
  void outline(ScreenRect r, float radius, float thickness, Color c) override;
  void shadow(ScreenRect r, float radius, float blur, Color c) override;
  void gradient(ScreenRect r, Color top, Color bottom) override;
  void pie(TextureId texture, ScreenRect r, float amount, Color c) override;
  // A canvas keeps its pixels, so a frame repaints only what changed, clipped to each piece.
  void clip(const PixelRect *r) override;
  // Pictures the browser decodes (pending until it has), drawn into canvases of their size.
  File file(const std::string &path) override;
  Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) override;
  // Text measured and filled by the canvas in the page's Quicksand.
  Texture text(const std::string &text, int pixels, bool bold, int wrapPixels,
               TextAlign align) override;
  Pixels glyphs(const std::string &text, int pixels, bool bold) override;
  // Tinted copies are kept per colour, since a canvas cannot tint what it draws.
  void quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle, bool flipX,
            Color tint, bool opaque, bool snap) override;
};

} // namespace plv
