#include "platform/sdl/TextCache.hpp"
#include "platform/sdl/Fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace plv {

TextCache::TextCache(SDL_Renderer *renderer, Fonts &fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
  for (auto &[key, e] : entries_)
    if (e.block.texture)
      SDL_DestroyTexture(e.block.texture);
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
  if (TTF_Font *font = fonts_.get(pixels, bold)) {
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface *s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels));
    if (s) {
      e.block.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (e.block.texture) {
        SDL_SetTextureBlendMode(e.block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.block.texture, SDL_ScaleModeLinear);
        e.block.w = s->w;
        e.block.h = s->h;
      }
      SDL_FreeSurface(s);
    }
  }
  entries_[key] = e;
  return e.block;
}

void TextCache::endFrame(int frames) {
  ++frame_;
  if (frame_ % 30 != 0)
    return;
  for (auto it = entries_.begin(); it != entries_.end();) {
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
