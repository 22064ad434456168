// TextCache: rendered text, white on transparent, kept as textures while it is drawn.
//
// Colour comes from the tint it is drawn with, so one texture serves every colour.
// Entries not drawn for a while are dropped.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

#include <string>
#include <unordered_map>

namespace plv {

class TextCache {
public:
  using Align = TextAlign;
  using Block = DrawExecutor::Texture; // id 0: nothing to draw

  explicit TextCache(DrawExecutor &draw);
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
  struct Entry {
    Block block;
    long long used = 0;
  };
  DrawExecutor &draw_;
  std::unordered_map<std::string, Entry> entries_;
  long long frame_ = 0;
};

} // namespace plv
