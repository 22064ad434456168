#include "platform/sdl/Pictures.hpp"
#include "platform/PictureFile.hpp"
#include "platform/sdl/PictureKinds.hpp"
#include "platform/sdl/Raster.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plv {

namespace {
// Generated pictures come in a few sizes; the nearest larger one is drawn slightly smaller.
int bucket(float pixels) {
  static const int sizes[] = {32, 48, 64, 96, 128, 192, 256, 384, 512};
  for (int s : sizes)
    if (pixels <= s)
      return s;
  return 512;
}

// Half the size, each pixel the average of four (alpha-weighted).
SDL_Surface *halve(SDL_Surface *src) {
  int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
  SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst)
    return nullptr;
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  auto at = [src](int x, int y) {
    x = std::min(x, src->w - 1);
    y = std::min(y, src->h - 1);
    return reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(src->pixels) +
                                            y * src->pitch)[x];
  };
  for (int y = 0; y < h; ++y) {
    Uint32 *row = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) + y * dst->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 q[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                     at(2 * x + 1, 2 * y + 1)};
      Uint32 a = 0, r = 0, g = 0, b = 0;
      for (Uint32 v : q) {
        Uint32 va = v >> 24;
        a += va;
        r += ((v >> 16) & 0xff) * va;
        g += ((v >> 8) & 0xff) * va;
        b += (v & 0xff) * va;
      }
      row[x] = a == 0 ? 0 : ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
  return dst;
}
} // namespace

Pictures::Pictures(SDL_Renderer *renderer, std::string contentDir, Fonts &fonts)
    : renderer_(renderer), contentDir_(std::move(contentDir)), fonts_(fonts) {}

Pictures::~Pictures() {
  for (auto &[key, e] : textures_)
    if (e.picture.texture)
      SDL_DestroyTexture(e.picture.texture);
  for (auto &[key, s] : files_)
    if (s)
      SDL_FreeSurface(s);
}

Pictures::Picture Pictures::make(SDL_Surface *surface) {
  Picture p;
  if (!surface)
    return p;
  p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (p.texture) {
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    p.w = surface->w;
    p.h = surface->h;
    p.opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && p.opaque; ++y) {
      const Uint32 *row = reinterpret_cast<const Uint32 *>(
          static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] >> 24) != 0xff) {
          p.opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(surface);
  }
  return p;
}

SDL_Surface *Pictures::file(const std::string &path) {
  if (auto it = files_.find(path); it != files_.end())
    return it->second;
  SDL_Surface *converted = nullptr;
  std::string full = contentDir_ + "/" + path;
  // The header says how much memory decoding takes: refuse before, not after.
  std::string head(24, '\0');
  if (std::FILE *in = std::fopen(full.c_str(), "rb")) {
    head.resize(std::fread(head.data(), 1, head.size(), in));
    std::fclose(in);
  }
  int w, h;
  if (std::string why = PictureFile::sizeProblem(head, w, h); !why.empty()) {
    std::fprintf(stderr, "plovrantis: picture %s %s; not drawn\n", path.c_str(), why.c_str());
    files_[path] = nullptr;
    return nullptr;
  }
  if (SDL_Surface *loaded = IMG_Load(full.c_str())) {
    converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  if (!converted)
    std::fprintf(stderr, "plovrantis: cannot read picture %s (%s); not drawn\n", path.c_str(),
                 IMG_GetError());
  files_[path] = converted;
  return converted;
}

float Pictures::aspect(const std::string &key) {
  if (generated(key))
    return PictureKinds::aspect(PictureKinds::kindOf(key));
  SDL_Surface *s = file(key);
  return s && s->h > 0 ? static_cast<float>(s->w) / static_cast<float>(s->h) : 1;
}

Pictures::Picture *Pictures::cached(const Id &id) {
  auto it = textures_.find(id);
  if (it == textures_.end())
    return nullptr;
  it->second.used = frame_;
  return &it->second.picture;
}

Pictures::Picture Pictures::keep(const Id &id, SDL_Surface *s) {
  Picture p = make(s);
  if (s)
    SDL_FreeSurface(s);
  textures_[id] = {p, frame_};
  return p;
}

SDL_Surface *Pictures::paintGenerated(const std::string &key, int w, int h) {
  int n = 0;
  std::string kind = PictureKinds::kindOf(key, &n);
  Raster r(w, h);
  if (!PictureKinds::paint(kind, n, r, fonts_)) {
    if (told_.insert(kind).second)
      std::fprintf(stderr, "plovrantis: no picture for '%s'; drawn as a plain card\n",
                   kind.c_str());
    PictureKinds::paintPlaceholder(r);
  }
  return r.toSurface();
}

SDL_Surface *Pictures::scaledFile(SDL_Surface *base, int w, int h, int corner) {
  SDL_Surface *s = SDL_DuplicateSurface(base);
  // Halve while that keeps it at least as large as wanted, then one smooth stretch.
  while (s && s->w >= 2 * w && s->h >= 2 * h && s->w > 64) {
    SDL_Surface *half = halve(s);
    SDL_FreeSurface(s);
    s = half;
  }
  if (s && (s->w != w || s->h != h)) {
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    SDL_FreeSurface(s);
    s = out;
  }
  if (s && corner > 0) {
    Raster r = Raster::fromSurface(s);
    float fw = static_cast<float>(s->w), fh = static_cast<float>(s->h);
    r.mask(Raster::roundRect(0, 0, fw, fh, corner / 100.0f * fw));
    SDL_FreeSurface(s);
    s = r.toSurface();
  }
  return s;
}

Pictures::Picture Pictures::get(const std::string &key, float width, float height,
                                float cornerRatio) {
  if (key.empty() || key.rfind("gen:clear", 0) == 0)
    return {}; // nothing to show (yet)
  bool gen = generated(key);
  int corner = gen ? 0 : static_cast<int>(std::lround(Clamp01(cornerRatio) * 100));
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  SDL_Surface *base = gen ? nullptr : file(key);
  if (!gen && !base)
    return {};

  // Drawn at the same size two frames running: a copy of exactly that size, which the
  // renderer copies without scaling (much the cheaper in software, and the sharpest).
  auto drawnAt = std::make_tuple(key, w, h);
  bool steady = lastFrame_.count(drawnAt) > 0;
  thisFrame_.insert(drawnAt);
  float shape = gen ? aspect(key) : 1;
  bool inShape = !gen || std::fabs(w - h * shape) <= 1.5f;
  if (steady && w <= 1024 && h <= 1024 && inShape) {
    Id id{key, 0, w, h, corner};
    if (Picture *p = cached(id))
      return *p;
    return keep(id, gen ? paintGenerated(key, w, h) : scaledFile(base, w, h, corner));
  }

  // Moving or growing: the nearest of a few sizes, scaled as it is drawn.
  if (gen) {
    int size = bucket(static_cast<float>(std::max(w, h)));
    int gw = shape >= 1 ? size : std::max(1, static_cast<int>(std::lround(size * shape)));
    int gh = shape >= 1 ? std::max(1, static_cast<int>(std::lround(size / shape))) : size;
    Id id{key, 1, gw, gh, 0};
    if (Picture *p = cached(id))
      return *p;
    return keep(id, paintGenerated(key, gw, gh));
  }
  int level = 0;
  for (float fw = static_cast<float>(base->w); fw * 0.5f >= std::max(w, 1) && fw > 64 && level < 4;
       fw *= 0.5f)
    ++level;
  Id id{key, 2, level, 0, corner};
  if (Picture *p = cached(id))
    return *p;
  int lw = base->w >> level, lh = base->h >> level;
  return keep(id, scaledFile(base, std::max(1, lw), std::max(1, lh), corner));
}

void Pictures::endFrame() {
  lastFrame_.swap(thisFrame_);
  thisFrame_.clear();
  ++frame_;
  if (frame_ % 60 != 0)
    return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.used > 600) {
      if (it->second.picture.texture)
        SDL_DestroyTexture(it->second.picture.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
