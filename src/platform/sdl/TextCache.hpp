// TextCache: rendered text, white on transparent, kept as textures while it is drawn.
//
// Colour comes from the texture's colour modulation, so one texture serves every colour.
// Entries not drawn for a while are dropped.
#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace plv {

class Fonts;

class TextCache {
public:
  enum class Align { Left, Center, Right };
  struct Block {
    SDL_Texture *texture = nullptr; // null: nothing to draw
    int w = 0, h = 0;
  };

  TextCache(SDL_Renderer *renderer, Fonts &fonts);
  ~TextCache();
  TextCache(const TextCache &) = delete;
  TextCache &operator=(const TextCache &) = delete;

  // A text block is at most this many pixels on a side; lines beyond it are left out.
  static constexpr int kMaxPixels = 4096;

  // Lines broken at '\n' and wrapped to `wrapPixels` (0: no wrapping), each aligned.
  Block get(const std::string &text, int pixels, bool bold, int wrapPixels, Align align);
  // Drops what was not used in the last `frames` calls of endFrame.
  void endFrame(int frames = 120);

private:
  SDL_Surface *render(TTF_Font *font, const std::string &text, int wrapPixels, Align align);
  struct Entry {
    Block block;
    long long used = 0;
  };
  SDL_Renderer *renderer_;
  Fonts &fonts_;
  std::unordered_map<std::string, Entry> entries_;
  long long frame_ = 0;
};

} // namespace plv
