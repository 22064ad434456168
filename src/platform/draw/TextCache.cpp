#include "platform/draw/TextCache.hpp"

namespace plv {

TextCache::TextCache(DrawExecutor &draw) : draw_(draw) {}

TextCache::~TextCache() {
  for (auto &[key, e] : entries_)
    if (e.block.id)
      draw_.release(e.block.id);
}

TextCache::Block TextCache::get(const std::string &text, int pixels, bool bold, int wrapPixels,
                                Align align) {
  if (text.empty() || pixels < 2)
    return {};
  std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapPixels) +
                    static_cast<char>('0' + static_cast<int>(align)) + '|' + text;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = frame_;
    return it->second.block;
  }
  Entry e;
  e.used = frame_;
  e.block = draw_.text(text, pixels, bold, wrapPixels, align);
  entries_[key] = e;
  return e.block;
}

void TextCache::endFrame(int frames) {
  ++frame_;
  if (frame_ % 30 != 0)
    return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.used > frames) {
      if (it->second.block.id)
        draw_.release(it->second.block.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
