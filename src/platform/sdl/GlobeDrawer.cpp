#include "platform/sdl/GlobeDrawer.hpp"

#include <cmath>
#include <cstdio>

namespace plv {

namespace {
bool same(const Color &a, const Color &b) { return a == b; }
bool same(const GlobeStyle &a, const GlobeStyle &b) {
  return same(a.ocean, b.ocean) && same(a.land, b.land) && same(a.border, b.border);
}
} // namespace

GlobeDrawer::GlobeDrawer(SDL_Renderer *renderer, std::string contentDir)
    : renderer_(renderer), file_(std::move(contentDir) + "/globe/world.bin") {}

GlobeDrawer::~GlobeDrawer() {
  if (texture_)
    SDL_DestroyTexture(texture_);
}

bool GlobeDrawer::available() {
  if (!tried_) {
    tried_ = true;
    std::string error;
    if (!map_.load(file_, error))
      std::fprintf(stderr, "plovrantis: %s; the globe is drawn without its map\n", error.c_str());
  }
  return map_.loaded();
}

void GlobeDrawer::draw(Vec2 centre, float radius, Quat rotation, const GlobeStyle &style,
                       float alpha) {
  if (radius < 1 || !available())
    return;
  if (map_.maskWidth() < GlobeMap::maskWidthFor(radius))
    map_.buildMask(GlobeMap::maskWidthFor(radius));
  int side = static_cast<int>(std::ceil(2 * radius)) + 2;
  bool fresh = false;
  if (side != side_ || !texture_) {
    if (texture_)
      SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 side, side);
    if (!texture_)
      return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    side_ = side;
    pixels_.assign(static_cast<size_t>(side) * side, 0);
    fresh = true;
  }
  const Quat &r = rotation, &s = shownRotation_;
  bool turned = r.x != s.x || r.y != s.y || r.z != s.z || r.w != s.w;
  if (fresh || turned || radius != shownRadius_ || !same(style, shownStyle_)) {
    map_.shade(rotation, radius, style, pixels_.data(), side);
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), side * 4);
    shownRotation_ = rotation;
    shownRadius_ = radius;
    shownStyle_ = style;
  }
  SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(Clamp01(alpha) * 255 + 0.5f));
  SDL_FRect dst{centre.x - side * 0.5f, centre.y - side * 0.5f, static_cast<float>(side),
                static_cast<float>(side)};
  SDL_RenderCopyF(renderer_, texture_, nullptr, &dst);
}

} // namespace plv
