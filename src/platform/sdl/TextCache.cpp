/*
 * Turns text into white SDL textures and keeps them for reuse across frames. get looks a text up
 * together with its size, boldness, wrap width and alignment; on a miss, render draws it line by
 * line onto one surface, which becomes a texture the cache owns. Entries remember the frame they
 * were last asked for, and endFrame drops those unused for too long, so a Block should be fetched
 * again each frame rather than kept.
 */
#include "platform/sdl/TextCache.hpp"
#include "platform/TextWrap.hpp"
#include "platform/sdl/Fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace plv {

TextCache::TextCache(SDL_Renderer *renderer, Fonts &fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
  // The textures belong to the renderer, so the cache has to be destroyed before it.
  for (auto &[key, e] : entries_)
    if (e.block.texture)
      SDL_DestroyTexture(e.block.texture);
}

SDL_Surface *TextCache::render(TTF_Font *font, const std::string &text, int wrapPixels,
                               Align align) {
  // Our own line breaking, one pass over the text: SDL_ttf's wrapping measures ever longer
  // prefixes, which grows with the square of the length.
  int skip = std::max(1, TTF_FontLineSkip(font)), height = std::max(1, TTF_FontHeight(font));
  // Solves height + skip * (lines - 1) <= kMaxPixels for the line count. The floor of 1 on skip
  // rules out a division by zero.
  size_t maxLines = static_cast<size_t>(std::max(1, (kMaxPixels - height) / skip + 1));
  float width = static_cast<float>(wrapPixels > 0 ? std::min(wrapPixels, kMaxPixels) : kMaxPixels);
  auto advance = [font](char32_t cp) {
    int adv = 0;
    if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
      adv = 0;
    return static_cast<float>(adv);
  };
  std::vector<TextWrap::Line> lines = TextWrap::lines(text, width, advance, maxLines);
  std::vector<SDL_Surface *> drawn;
  int w = 0;
  SDL_Color white{255, 255, 255, 255};
  for (const TextWrap::Line &l : lines) {
    std::string part = text.substr(l.begin, l.end - l.begin);
    SDL_Surface *s = part.empty() ? nullptr : TTF_RenderUTF8_Blended(font, part.c_str(), white);
    if (s)
      w = std::max(w, std::min(s->w, kMaxPixels));
    // Null entries are kept, so the index still gives an empty line its place in the block.
    drawn.push_back(s);
  }
  SDL_Surface *out = nullptr;
  if (w > 0) {
    int h = height + skip * (static_cast<int>(lines.size()) - 1);
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  for (size_t i = 0; i < drawn.size(); ++i) {
    SDL_Surface *s = drawn[i];
    if (!s)
      continue;
    if (out) {
      SDL_Rect at{align == Align::Left    ? 0
                  : align == Align::Right ? w - s->w
                                          : (w - s->w) / 2,
                  static_cast<int>(i) * skip, s->w, s->h};
      // Copies colour and alpha as they are. Blending onto the clear surface would weight the
      // colour by alpha, turning the soft white edges grey.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, out, &at);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

TextCache::Block TextCache::get(const std::string &text, int pixels, bool bold, int wrapPixels,
                                Align align) {
  if (text.empty() || pixels < 2)
    return {};
  // The text comes last, behind the '|', so digits in it cannot be taken for part of the numbers.
  std::string key = std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(wrapPixels) +
                    static_cast<char>('0' + static_cast<int>(align)) + '|' + text;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = frame_;
    return it->second.block;
  }
  Entry e;
  e.used = frame_;
  if (TTF_Font *font = fonts_.get(pixels, bold))
    if (SDL_Surface *surface = render(font, text, wrapPixels, align)) {
      e.block.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      if (e.block.texture) {
        SDL_SetTextureBlendMode(e.block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.block.texture, SDL_ScaleModeLinear);
        e.block.w = surface->w;
        e.block.h = surface->h;
      }
      SDL_FreeSurface(surface);
    }
  // Failures are stored as well, so a text that cannot be drawn is not tried again each frame.
  entries_[key] = e;
  return e.block;
}

void TextCache::endFrame(int frames) {
  ++frame_;
  if (frame_ % 30 != 0)
    return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Checked on every 30th frame only: with frames = 60, an entry last used at frame 5 survives
    // frame 60, at age 55, and goes at frame 90.
    if (frame_ - it->second.used > frames) {
      if (it->second.block.texture)
        SDL_DestroyTexture(it->second.block.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
