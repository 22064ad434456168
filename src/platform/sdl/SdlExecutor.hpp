// SdlExecutor: the drawing front's primitives on an SDL renderer: textures from painted
// pixels, pictures decoded by SDL_image, text by SDL_ttf, shapes by the Painter.
#pragma once

#include "platform/draw/DrawExecutor.hpp"
#include "platform/sdl/Fonts.hpp"
#include "platform/sdl/Painter.hpp"

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plv {

class SdlExecutor : public DrawExecutor {
public:
  SdlExecutor(SDL_Renderer *renderer, std::string contentDir);
  ~SdlExecutor() override;
  SdlExecutor(const SdlExecutor &) = delete;
  SdlExecutor &operator=(const SdlExecutor &) = delete;

  Fonts &fonts() { return fonts_; }
  // The surface the renderer draws into while no texture is its target, when draws may write
  // its pixels straight (see Painter::drawInto); null: none.
  void drawInto(SDL_Surface *surface) { painter_.drawInto(surface); }

  Texture upload(const Pixels &pixels) override;
  // With the software renderer, no pixels copied in: its texture's own are clear.
  Texture blank(int w, int h) override;
  TextureId streaming(int w, int h) override;
  void update(TextureId texture, const Pixels &pixels) override;
  void release(TextureId texture) override;
  File file(const std::string &path) override;
  Texture fileTexture(const std::string &path, int w, int h, int cornerPercent) override;
  // With the software renderer, on threads of their own: the files' decoding, halving,
  // stretching and rounding.
  Texture fileTextureAside(const std::string &path, int w, int h, int cornerPercent) override;
  std::vector<TextureId> settleFiles() override;
  void checkAhead(const std::vector<std::string> &paths) override;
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
  void clip(const PixelRect *r) override;
  // With SDL's software renderer, the whole pixels each draw lands on (see SdlExecutor.cpp).
  DrawCall landing(const DrawCall &d) const override;
  bool changedPart(const DrawCall &was, const DrawCall &now, PixelRect &part) const override;
  void endFrame() override;
  // The bytes of the cut copies kept (SdlExecutor::cutCopy).
  std::size_t keptCutBytes() const;

private:
  // A texture from a surface (freed here), smoothed when scaled; opaque when no pixel is
  // transparent.
  Texture keep(SDL_Surface *surface);
  // Kept under a new id; with SDL's software renderer, its texels too, where they can be read.
  TextureId remember(SDL_Texture *texture);
  SDL_Texture *find(TextureId id) const;
  // A content file read and checked (its header's size, its pixel data's inflate), not yet
  // decoded; null, said once on stderr, when refused. `quiet`: a missing file is no fault.
  struct Checked {
    bool done = false; // else being checked
    bool ok = false;
    int w = 0, h = 0;
    std::string bytes; // until decoded
  };
  const Checked *checked(const std::string &path, bool quiet);
  SDL_Surface *surface(const std::string &path); // decoded, once
  // The file's shipped quarter copy (quarters/<path>), ARGB8888, when it has one of the size
  // the file halved twice has.
  SDL_Surface *quarter(const std::string &path, int fileW, int fileH);
  // The file (fileW × fileH) halved as many times as a copy w × h wants (see
  // SdlExecutor.cpp), ARGB8888, a surface of the caller's; from the halved copy kept of it or
  // its quarter when either lies on the way.
  SDL_Surface *halvedFor(const std::string &path, int fileW, int fileH, int w, int h);
  // The file's pixels at w × h with its corners rounded, a surface of the caller's; whether
  // no pixel of it is transparent.
  SDL_Surface *made(const std::string &path, int fileW, int fileH, int w, int h, int cornerPercent,
                    bool &opaque);
  // A thread of fileTextureAside's, until settleFiles() closes them.
  void makeAside();
  // SDL's software renderer resamples a scaled picture that a clip cuts from a rounded texel,
  // not as it would draw it whole; so such a picture is scaled once, whole, into a kept copy of
  // the pixels it covers (`on`, within the target), and the copy is cut instead.
  SDL_Texture *cutCopy(TextureId id, SDL_Texture *t, const PixelRect *src, SDL_Rect at,
                       SDL_Rect &on);
  void dropCuts(TextureId id);

  SDL_Renderer *renderer_;
  std::string contentDir_;
  Fonts fonts_;
  Painter painter_;
  // Looked up for every draw of every frame, once a draw: the texture and, for the software
  // renderer's textures, which it keeps in plain memory, their pixels (a streaming texture's
  // lock hands them out without a copy).
  struct Held {
    SDL_Texture *texture = nullptr;
    SpanBlitter::Plane texels{};
    bool readable = false;
  };
  std::unordered_map<TextureId, Held> textures_;
  TextureId next_ = 1;
  // checked_ and unreadable_, asked from the frame's thread while a picture is made aside.
  std::mutex checks_;
  std::condition_variable checkDone_;
  std::map<std::string, Checked> checked_;
  std::set<std::string> unreadable_; // checked, but the decoder would not have them
  // files_, halved_ and halvings_: held while a picture is made.
  std::mutex filesLock_;
  std::map<std::string, SDL_Surface *> files_; // decoded; null: could not be read
  // The last halved copy made of each of the files drawn lately, by how many halvings: the
  // same picture drawn at its own size next (as each is, the frame after it is first drawn)
  // starts from it rather than from the full-size file.
  struct Halved {
    int level = 0;
    SDL_Surface *surface = nullptr;
    long long used = 0;
  };
  std::map<std::string, Halved> halved_;
  long long halvings_ = 0;
  static constexpr size_t kHalvedKept = 16;
  bool software_ = false;
  bool clipped_ = false;
  SDL_Rect clip_{0, 0, 0, 0};
  struct Cut {
    TextureId id;
    int sx, sy, sw, sh; // the part of the texture (all 0: the whole)
    int x, y, w, h;     // where it lands
    auto operator<=>(const Cut &) const = default;
  };
  struct Kept {
    SDL_Texture *texture = nullptr;
    SDL_Rect on{0, 0, 0, 0};
    long long used = 0;
  };
  static constexpr std::size_t kKeptCutBytes = 4u << 20;
  static std::size_t bytesOf(const Kept &k) {
    return static_cast<std::size_t>(k.on.w) * static_cast<std::size_t>(k.on.h) * 4;
  }
  std::map<Cut, Kept> cuts_;
  long long frames_ = 0;
  struct Aside {
    TextureId id = 0;
    std::string path;
    int fileW = 0, fileH = 0, w = 0, h = 0, corner = 0;
    SDL_Surface *surface = nullptr; // made, unless copied into the texture's pixels
    SpanBlitter::Plane into;        // the texture's pixels, where the renderer hands them out
    bool copied = false, opaque = false;
  };
  std::mutex asideLock_;
  std::condition_variable asideWake_;
  std::vector<std::unique_ptr<Aside>> aside_;
  size_t asideNext_ = 0; // the next to be taken by a thread
  bool asideClosing_ = false;
  // Two: the home's large picture beside its small ones. In any order: the bytes of a copy do
  // not depend on which kept copy it was made from.
  static constexpr size_t kAsideThreads = 2;
  std::vector<std::thread> asideWorkers_;
  std::thread checker_; // checkAhead's, until settleFiles()
};

} // namespace plv
