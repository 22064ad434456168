// CanvasExecutor: the drawing front's primitives on the page's Canvas 2D (page/plovrantis-page.js
// keeps the canvases): pictures decoded by the browser, text in the page's Quicksand, shapes
// as anti-aliased paths.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

#include <string>
#include <unordered_map>
#include <vector>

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
  // Chromium anti-aliases a rounded shape by the clip it is drawn in.
  bool exactInPieces() const override { return false; }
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
  void endFrame() override { flush(); }

  // The canvas's size in pixels: a frame drawn whole covers it.
  void setTarget(int w, int h);
  // Sends the draws held back to the page (at the end of each frame).
  void flush();

private:
  // A draw held until its piece of the frame is complete, with the pixels it can reach and
  // those it leaves fully opaque (up to three rectangles; none for most draws).
  struct Op {
    enum class Kind { Gradient, Shape, Quad, Pie } kind = Kind::Quad;
    int shape = 0;
    TextureId texture = 0;
    bool hasSrc = false, flipX = false, snap = true;
    PixelRect src;
    ScreenRect r;
    float angle = 0, radius = 0, size = 0, amount = 0;
    Color c1, c2;
    PixelRect reach;
    PixelRect covers[3];
  };
  // Plays the held draws that reach `region`, leaving out the covered ones if asked.
  void paint(const PixelRect &region, bool leaveOut);
  void play(const Op &op);
  // Whether the page may draw it on whole pixels (a copy, a plain rectangle), so that it can
  // leave a covered part out; the page decides.
  static bool mayLandWhole(const Op &op);

  std::vector<Op> ops_;
  bool regionSet_ = false, clipOn_ = false;
  PixelRect region_;
  int w_ = 0, h_ = 0;
  // Content pictures whose decoding ended (ready or missing) stay as they are.
  std::unordered_map<std::string, File> files_;
};

} // namespace plv
