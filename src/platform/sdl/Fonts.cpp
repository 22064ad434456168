#include "platform/sdl/Fonts.hpp"
#include "platform/sdl/DrawLibraries.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace plv {

namespace {
std::vector<unsigned char> readFile(const std::string &path) {
  std::vector<unsigned char> out;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return out;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

std::vector<unsigned char> firstReadable(const std::vector<std::string> &paths) {
  for (const std::string &p : paths)
    if (auto bytes = readFile(p); !bytes.empty())
      return bytes;
  return {};
}
} // namespace

Fonts::Fonts(const std::string &contentDir) {
  const std::string system = "/usr/share/fonts/truetype/quicksand/";
  regular_ = firstReadable({contentDir + "/fonts/Quicksand-Regular.ttf",
                            contentDir + "/fonts/Quicksand-Medium.ttf",
                            system + "Quicksand-Medium.ttf", system + "Quicksand-Regular.ttf"});
  bold_ = firstReadable({contentDir + "/fonts/Quicksand-Bold.ttf", system + "Quicksand-Bold.ttf"});
  if (bold_.empty())
    bold_ = regular_;
  if (regular_.empty())
    regular_ = bold_;
}

Fonts::~Fonts() {
  for (auto &[key, font] : open_)
    DrawLibs().TTF_CloseFont(font);
}

TTF_Font *Fonts::get(int pixels, bool bold) {
  pixels = std::clamp(pixels, 4, 400);
  auto key = std::make_pair(pixels, bold);
  if (auto it = open_.find(key); it != open_.end())
    return it->second;
  const std::vector<unsigned char> &bytes = bold ? bold_ : regular_;
  TTF_Font *font = nullptr;
  std::string why;
  if (!bytes.empty() && DrawLibraries::get(why))
    font = DrawLibs().TTF_OpenFontRW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
  if (!font) {
    if (!told_)
      std::fprintf(stderr, "plovrantis: no font to draw text with (%s); texts are not shown\n",
                   bytes.empty() ? "no Quicksand font file found"
                   : why.empty() ? TTF_GetError()
                                 : why.c_str());
    told_ = true;
    return nullptr;
  }
  DrawLibs().TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = font;
  return font;
}

} // namespace plv
