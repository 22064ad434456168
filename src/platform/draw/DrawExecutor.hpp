// DrawExecutor: what a backend does for the drawing front (SceneDrawer and its caches): it
// turns pictures into textures and executes primitive draws, in screen pixels with y down.
// Everything about what is drawn, where and in which order is decided before it is called.
#pragma once

#include "platform/Math.hpp"
#include "platform/draw/Pixels.hpp"

#include <string>
#include <vector>

namespace plv {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect &) const = default;
};

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect &) const = default;
};

enum class TextAlign { Left, Center, Right };

// One draw with every argument, as DrawRecorder holds it until a frame is over: `a` and `b`
// are the radius, thickness or blur, the angle, or the amount swept.
struct DrawCall {
  enum class Kind { Gradient, RoundRect, Outline, Shadow, Quad, Pie } kind = Kind::Quad;
  int texture = 0;
  bool hasSrc = false, flipX = false, opaque = false, snap = true;
  PixelRect src;
  ScreenRect r;
  float a = 0, b = 0;
  Color c1, c2;
  bool operator==(const DrawCall &) const = default;
};

class DrawExecutor {
public:
  using TextureId = int; // 0: no texture

  struct Texture {
    TextureId id = 0;
    int w = 0, h = 0;
    bool opaque = false; // no transparent pixel
  };
  // A content picture as the backend decoded it.
  struct File {
    enum class State { Ready, Pending, Missing } state = State::Missing;
    int w = 0, h = 0;
  };

  virtual ~DrawExecutor() = default;

  // Textures ----------------------------------------------------------------------------
  // A picture painted by the front (straight alpha), smoothed when scaled.
  virtual Texture upload(const Pixels &pixels) = 0;
  // As upload of w × h clear pixels, for a texture whose pixels come by update() before it is
  // drawn.
  virtual Texture blank(int w, int h) {
    return upload({w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h))});
  }
  // A texture whose pixels change often (the globe's disc); `update` replaces them.
  virtual TextureId streaming(int w, int h) = 0;
  virtual void update(TextureId texture, const Pixels &pixels) = 0;
  virtual void release(TextureId texture) = 0;
  // A content picture (path relative to the content folder): its size once decoded.
  virtual File file(const std::string &path) = 0;
  // The file scaled to w × h with its corners rounded by `cornerPercent` of its width.
  virtual Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) = 0;
  // As fileTexture, for a frame that waits for nothing it shows (the first): the texture at
  // once, its pixels made while the frame goes on and put in by settleFiles(), which the
  // frame calls before any draw of it lands. Not said opaque until then.
  virtual Texture fileTextureAside(const std::string &path, int w, int h, int cornerPercent) {
    return fileTexture(path, w, h, cornerPercent);
  }
  // Content pictures the frame is about to ask for: their files may be read and checked
  // meanwhile, elsewhere.
  virtual void checkAhead(const std::vector<std::string> &) {}
  // Puts in the pixels of the textures fileTextureAside gave since the last call; those of
  // them with no transparent pixel.
  virtual std::vector<TextureId> settleFiles() { return {}; }
  // Lines broken at '\n' and wrapped to `wrapPixels`, white, in the game's font.
  virtual Texture text(const std::string &text, int pixels, bool bold, int wrapPixels,
                       TextAlign align) = 0;
  // One line of white glyphs on nothing, to paint into a picture; empty without a font.
  virtual Pixels glyphs(const std::string &text, int pixels, bool bold) = 0;

  // Draws ---------------------------------------------------------------------------------
  // Top to bottom over the whole rectangle.
  virtual void gradient(ScreenRect r, Color top, Color bottom) = 0;
  virtual void roundRect(ScreenRect r, float radius, Color c) = 0;
  virtual void outline(ScreenRect r, float radius, float thickness, Color c) = 0;
  // A soft shadow around r, `blur` pixels wide.
  virtual void shadow(ScreenRect r, float radius, float blur, Color c) = 0;
  // A texture (or its `src` part) into dst, turned `angle` degrees clockwise about its
  // centre, tinted. `opaque`: it may be copied without blending. `snap`: a texture made for
  // this size lands on whole pixels.
  virtual void quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                    bool flipX, Color tint, bool opaque = false, bool snap = true) = 0;
  // The part of a rectangle (a texture, or plain colour when it is 0) swept clockwise from
  // 12 o'clock by `amount` of a turn.
  virtual void pie(TextureId texture, ScreenRect r, float amount, Color c) = 0;
  // Draws from here on change only the pixels inside `r` (none: the whole target); inside it
  // they land as they would unclipped. Only asked of an executor whose target keeps its pixels
  // (DrawRecorder::setTarget).
  virtual void clip(const PixelRect *) {}
  // Whether a draw played in pieces clipped side by side lands at every pixel as it does in one
  // clip (not where a rasteriser anti-aliases a shape by the clip it is drawn in): only then
  // does DrawRecorder cut a repainted rectangle round an opaque draw.
  virtual bool exactInPieces() const { return true; }
  // What of a draw decides the pixels it sets: two draws with equal landings set the same
  // pixels, so a frame whose draws all land as the last frame's did need not be drawn again.
  // The draw itself, every argument, unless the executor puts draws on whole pixels (SDL's
  // software renderer rounds each place before it draws; a rasteriser that anti-aliases at
  // float places, as the browser's canvas does, lands every fraction of a pixel differently).
  virtual DrawCall landing(const DrawCall &d) const { return d; }
  // Where the pixels of a draw that landed as `was` and now lands as `now` differ, when that is
  // only part of it (a bar whose end moved): true, with that part in `part`, which must hold
  // every pixel that changed. Asked only of landings of the same kind.
  virtual bool changedPart(const DrawCall &was, const DrawCall &now, PixelRect &part) const {
    (void)was, (void)now, (void)part;
    return false;
  }
  // The pixels inside `r` change in this frame though no draw's arguments or texture say so
  // (a picture's pixels changed in place behind a texture's back): they are repainted.
  virtual void damage(const PixelRect &) {}
  // After each frame: drop what the backend keeps for itself and no longer uses.
  virtual void endFrame() {}
};

} // namespace plv
