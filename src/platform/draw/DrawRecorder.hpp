// DrawRecorder: stands between the drawing front and a backend's executor and holds a frame's
// draws back until the frame is over, so that a frame drawing exactly what the last one drew
// is not drawn again (nor, by the backend, presented).
//
// Textures are made and changed at once; their releases and the executor's endFrame wait
// until the frame's draws are played, so every draw sees each texture as the frame left it.
// A frame counts as changed when any draw lands differently from the last frame's (kind,
// texture, place, size, angle, colour: every argument, or, where the executor lands draws on
// whole pixels, the pixels it lands them on; DrawExecutor::landing), when a texture's pixels
// were replaced (the globe turned) or a texture was made, or when the backend asks for a redraw
// (a new or lost target).
//
// Told its target's size (a target that keeps its pixels from frame to frame), it repaints
// only what changed: the places of the draws that appeared, vanished or changed (of a draw
// whose pixels changed in a part only, that part: DrawExecutor::changedPart), and of every
// draw of a texture made or changed, merged into rectangles; in each, the frame's draws that
// reach it are played clipped to it. The pixels come out as a whole repaint would leave them.
//
// Inside a rectangle, what lies under a draw that sets every pixel of a part of it whatever was
// there (a shape of one opaque colour, an opaque picture upright) is not played in that part:
// the rectangle is cut into pieces, each played from the last draw that covers it whole.
#pragma once

#include "platform/draw/Damage.hpp"
#include "platform/draw/DrawExecutor.hpp"

#include <unordered_set>
#include <utility>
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
  // The target is w × h pixels and keeps them between frames: changed frames repaint only
  // the rectangles their changes reach (0 × 0: every changed frame is drawn whole). A new size
  // is drawn whole once.
  void setTarget(int w, int h);
  // What the last finish() repainted (the whole target as one rectangle); empty: nothing.
  const std::vector<PixelRect> &repainted() const { return repainted_; }

  Texture upload(const Pixels &pixels) override;
  Texture blank(int w, int h) override;
  TextureId streaming(int w, int h) override;
  void update(TextureId texture, const Pixels &pixels) override;
  void release(TextureId texture) override { released_.push_back(texture); }
  File file(const std::string &path) override { return to_.file(path); }
  Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) override;
  Texture fileTextureAside(const std::string &path, int w, int h, int cornerPercent) override;
  std::vector<TextureId> settleFiles() override { return to_.settleFiles(); }
  void checkAhead(const std::vector<std::string> &paths) override { to_.checkAhead(paths); }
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
  void damage(const PixelRect &r) override { marked_.push_back(r); }
  bool exactInPieces() const override { return to_.exactInPieces(); }

private:
  using Draw = DrawCall;
  struct DrawHash {
    size_t operator()(const Draw &d) const;
  };
  // Held for the frame, with where the executor lands it.
  void record(const Draw &d);
  void play(const Draw &d);
  void made(const Texture &t);
  // The pixels a draw can touch, rounded outward, with room for soft edges and blur.
  PixelRect reach(const Draw &d) const;
  // Works out what changed since the last frame into damage_.
  void compare();
  // Where a draw sets its pixels whatever lies under them, kept a pixel or two inside its
  // edges: up to two rectangles (a rounded shape's cross, without its corners); how many.
  int solid(const Draw &d, PixelRect out[2]) const;
  // A repainted rectangle in pieces, each with the first draw to play in it.
  struct Piece {
    PixelRect r;
    size_t first = 0;
  };
  void cover(const PixelRect &r);

  DrawExecutor &to_;
  std::vector<Draw> frame_, last_;
  std::vector<Draw> landed_, lastLanded_; // the executor's landing of each draw
  std::vector<TextureId> released_;
  bool changed_ = true, endFrame_ = false;
  bool made_ = false; // a texture made or changed in this frame
  int w_ = 0, h_ = 0;
  std::unordered_set<TextureId> dirty_; // made or changed in this frame
  // The last frame's landings by their hash, (hash, index) in order: kept from frame to frame,
  // so comparing a frame makes nothing anew.
  std::vector<std::pair<size_t, size_t>> lastByHash_;
  // The hash of each landing of this frame's draws and of the last frame's, made once a draw
  // (none for a frame played whole: made again when it is the last).
  std::vector<size_t> hashes_, lastHashes_;
  std::vector<bool> matched_;
  std::vector<PixelRect> reaches_, repainted_;
  struct Solid {
    size_t draw;
    PixelRect r;
  };
  std::vector<Solid> solids_, lastSolids_; // this frame's and the last's, the last draw's first
  std::vector<Piece> pieces_;
  std::vector<PixelRect> marked_; // damage() asked for in this frame
  Damage damage_;
};

} // namespace plv
