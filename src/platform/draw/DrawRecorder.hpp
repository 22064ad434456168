// DrawRecorder: stands between the drawing front and a backend's executor and holds a frame's
// draws back until the frame is over, so that a frame drawing exactly what the last one drew
// is not drawn again (nor, by the backend, presented).
//
// Textures are made and changed at once; their releases and the executor's endFrame wait
// until the frame's draws are played, so every draw sees each texture as the frame left it.
// A frame counts as changed when any draw differs from the last frame's (kind, texture, place,
// size, angle, colour, every argument), when a texture's pixels were replaced (the globe turned)
// or a texture was made, or when the backend asks for a redraw (a new or lost target).
#pragma once

#include "platform/draw/DrawExecutor.hpp"

#include <vector>

namespace plv {

class DrawRecorder : public DrawExecutor {
public:
  explicit DrawRecorder(DrawExecutor &to) : to_(to) {}
  // Releases asked for after the last frame (the caches letting go as they close) still reach
  // the executor.
  ~DrawRecorder() override;
  DrawRecorder(const DrawRecorder &) = delete;
  DrawRecorder &operator=(const DrawRecorder &) = delete;

  // Ends the frame: plays its draws on to the executor if anything changed, then the held
  // releases and endFrame. True when it drew.
  bool finish();
  // The next frame is drawn whatever it holds (the target was made afresh or lost).
  void redraw() { changed_ = true; }

  Texture upload(const Pixels &pixels) override;
  TextureId streaming(int w, int h) override;
  void update(TextureId texture, const Pixels &pixels) override;
  void release(TextureId texture) override { released_.push_back(texture); }
  File file(const std::string &path) override { return to_.file(path); }
  Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) override;
  Texture text(const std::string &text, int pixels, bool bold, int wrapPixels,
               TextAlign align) override;
  Pixels glyphs(const std::string &text, int pixels, bool bold) override {
    return to_.glyphs(text, pixels, bold);
  }

  void gradient(ScreenRect r, Color top, Color bottom) override;
  void roundRect(ScreenRect r, float radius, Color c) override;
  void outline(ScreenRect r, float radius, float thickness, Color c) override;
  void shadow(ScreenRect r, float radius, float blur, Color c) override;
  void quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle, bool flipX,
            Color tint, bool opaque = false, bool snap = true) override;
  void pie(TextureId texture, ScreenRect r, float amount, Color c) override;
  void endFrame() override { endFrame_ = true; }

private:
  struct Draw {
    enum class Kind { Gradient, RoundRect, Outline, Shadow, Quad, Pie } kind = Kind::Quad;
    TextureId texture = 0;
    bool hasSrc = false, flipX = false, opaque = false, snap = true;
    PixelRect src;
    ScreenRect r;
    float a = 0, b = 0; // radius, thickness or blur; angle; amount
    Color c1, c2;
    bool operator==(const Draw &) const = default;
  };
  void play(const Draw &d);

  DrawExecutor &to_;
  std::vector<Draw> frame_, last_;
  std::vector<TextureId> released_;
  bool changed_ = true, endFrame_ = false;
};

} // namespace plv
