#include "platform/sdl/SdlExecutor.hpp"
#include "platform/PictureFile.hpp"
#include "platform/TextWrap.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/draw/TextCache.hpp"
#include "platform/sdl/DrawLibraries.hpp"
#include "platform/sdl/PictureData.hpp"
#include "platform/sdl/Surfaces.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace plv {

namespace {
SDL_FRect toSdl(ScreenRect r) { return {r.x, r.y, r.w, r.h}; }

// What each of a palette picture's 256 indices turns into as ARGB8888, colour key and
// palette alpha included: converting the picture pixel by pixel gives the same colours.
bool paletteColours(SDL_Surface *src, Uint32 (&argb)[256]) {
  SDL_Surface *all = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 8, SDL_PIXELFORMAT_INDEX8);
  if (!all)
    return false;
  SDL_SetSurfacePalette(all, src->format->palette);
  // Asked first: SDL_GetColorKey on a picture without one sets SDL's error, which on a thread
  // SDL did not start is a buffer never freed.
  if (Uint32 key = 0; SDL_HasColorKey(src) && SDL_GetColorKey(src, &key) == 0)
    SDL_SetColorKey(all, SDL_TRUE, key);
  for (int i = 0; i < 256; ++i)
    static_cast<Uint8 *>(all->pixels)[i] = static_cast<Uint8>(i);
  SDL_Surface *converted = SDL_ConvertSurfaceFormat(all, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(all);
  if (!converted)
    return false;
  SDL_LockSurface(converted);
  std::memcpy(argb, converted->pixels, sizeof argb);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

// The average of four pixels, weighted by their alpha. Four opaque pixels, or four alike,
// need no division and come out the same.
Uint32 average(Uint32 p, Uint32 q, Uint32 r, Uint32 s) {
  // Opaque: red and blue summed side by side in one word (each sum fits in ten bits, so
  // neither reaches the other), then green; the bits a shift moves across are masked off.
  if ((p & q & r & s) >> 24 == 0xff)
    return 0xff000000u |
           ((((p & 0xff00ff) + (q & 0xff00ff) + (r & 0xff00ff) + (s & 0xff00ff)) >> 2) & 0xff00ff) |
           ((((p & 0xff00) + (q & 0xff00) + (r & 0xff00) + (s & 0xff00)) >> 2) & 0xff00);
  if (p == q && p == r && p == s)
    return p >> 24 == 0 ? 0 : p;
  Uint32 a = 0, cr = 0, cg = 0, cb = 0;
  for (Uint32 v : {p, q, r, s}) {
    Uint32 va = v >> 24;
    a += va;
    cr += ((v >> 16) & 0xff) * va;
    cg += ((v >> 8) & 0xff) * va;
    cb += (v & 0xff) * va;
  }
  return a == 0 ? 0 : ((a / 4) << 24) | ((cr / a) << 16) | ((cg / a) << 8) | (cb / a);
}

// Four pixels alike average to themselves (a clear one to 0): most of a flat-coloured
// picture's blocks, read without the sums.
Uint32 alike(Uint32 p) { return p >> 24 == 0 ? 0 : p; }

// Half the size of `src`, each pixel the average of four; `pixel(row, x)` reads one, `same(row,
// x, y)` tells whether row[x], row[x + 1] and the next row's y, y + 1 read alike.
template <class Read, class Same> SDL_Surface *halveWith(SDL_Surface *src, Read pixel, Same same) {
  int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
  SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst)
    return nullptr;
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  const Uint8 *pixels = static_cast<const Uint8 *>(src->pixels);
  // Every block lies whole inside a picture at least 2 × 2; a side of 1 repeats its pixel.
  const bool whole = src->w >= 2 && src->h >= 2;
  for (int y = 0; y < h; ++y) {
    const Uint8 *top = pixels + std::min(2 * y, src->h - 1) * src->pitch;
    const Uint8 *bottom = pixels + std::min(2 * y + 1, src->h - 1) * src->pitch;
    Uint32 *row = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) + y * dst->pitch);
    if (whole) {
      for (int x = 0; x < w; ++x) {
        const int left = 2 * x;
        Uint32 p = pixel(top, left);
        row[x] = same(top, bottom, left) ? alike(p)
                                         : average(p, pixel(top, left + 1), pixel(bottom, left),
                                                   pixel(bottom, left + 1));
      }
      continue;
    }
    for (int x = 0; x < w; ++x) {
      int left = std::min(2 * x, src->w - 1), right = std::min(2 * x + 1, src->w - 1);
      row[x] =
          average(pixel(top, left), pixel(top, right), pixel(bottom, left), pixel(bottom, right));
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
  return dst;
}

// Half the size. `src` is ARGB8888, or a palette picture (a byte a pixel), read through its
// colours without a full-size copy.
SDL_Surface *halve(SDL_Surface *src) {
  if (src->format->format != SDL_PIXELFORMAT_INDEX8) {
    auto at = [](const Uint8 *row, int x) { return reinterpret_cast<const Uint32 *>(row)[x]; };
    return halveWith(src, at, [at](const Uint8 *top, const Uint8 *bottom, int x) {
      Uint32 p = at(top, x);
      return at(top, x + 1) == p && at(bottom, x) == p && at(bottom, x + 1) == p;
    });
  }
  Uint32 colours[256];
  if (!paletteColours(src, colours))
    return nullptr;
  return halveWith(
      src, [&colours](const Uint8 *row, int x) { return colours[row[x]]; },
      [](const Uint8 *top, const Uint8 *bottom, int x) {
        return top[x + 1] == top[x] && bottom[x] == top[x] && bottom[x + 1] == top[x];
      });
}

// How many times a picture bw × bh is halved on its way to a copy w × h: while that keeps it
// at least as large (and more than 64 wide).
int halvingsFor(int bw, int bh, int w, int h) {
  int level = 0;
  while (bw >= 2 * w && bh >= 2 * h && bw > 64) {
    bw = std::max(1, bw / 2);
    bh = std::max(1, bh / 2);
    ++level;
  }
  return level;
}

// `s` (ARGB8888, or a palette picture when `owned` is false) halved `times` times, as a new
// surface; an owned `s` is freed.
SDL_Surface *halveTimes(SDL_Surface *s, int times, bool owned) {
  for (int i = 0; s && i < times; ++i) {
    SDL_Surface *half = halve(s);
    if (owned)
      SDL_FreeSurface(s);
    s = half;
    owned = true;
  }
  if (s && !owned)
    s = s->format->format == SDL_PIXELFORMAT_ARGB8888
            ? SDL_DuplicateSurface(s)
            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  return s;
}

// `s` (owned) at w × h: one smooth stretch; the corners cut round by `corner` percent of
// the width.
SDL_Surface *scaled(SDL_Surface *s, int w, int h, int corner) {
  if (s && (s->w != w || s->h != h)) {
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
    SDL_FreeSurface(s);
    s = out;
  }
  if (s && corner > 0 && SDL_LockSurface(s) == 0) {
    Raster::roundCorners(static_cast<uint32_t *>(s->pixels), s->w, s->h, s->pitch / 4,
                         corner / 100.0f * static_cast<float>(s->w));
    SDL_UnlockSurface(s);
  }
  return s;
}
} // namespace

SdlExecutor::SdlExecutor(SDL_Renderer *renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)), fonts_(contentDir_),
      painter_(renderer) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
              std::strcmp(info.name, "software") == 0;
}

SdlExecutor::~SdlExecutor() {
  settleFiles();
  for (auto &[key, kept] : cuts_)
    SDL_DestroyTexture(kept.texture);
  for (auto &[id, held] : textures_)
    SDL_DestroyTexture(held.texture);
  for (auto &[path, s] : files_)
    if (s)
      SDL_FreeSurface(s);
  for (auto &[path, h] : halved_)
    SDL_FreeSurface(h.surface);
}

SDL_Surface *SdlExecutor::halvedFor(const std::string &path, int fileW, int fileH, int w, int h) {
  int level = halvingsFor(fileW, fileH, w, h);
  // Halving is the same whatever the copy is for, so a copy partway (the one kept from an
  // earlier size, the shipped quarter) gives the same bytes as the file halved from the start.
  auto it = halved_.find(path);
  SDL_Surface *s = nullptr;
  SDL_Surface *quartered = level >= 2 ? quarter(path, fileW, fileH) : nullptr;
  if (it != halved_.end() && it->second.level <= level && (it->second.level >= 2 || !quartered)) {
    s = halveTimes(it->second.surface, level - it->second.level, false);
  } else if (quartered) {
    s = halveTimes(quartered, level - 2, false);
  } else if (SDL_Surface *base = surface(path)) {
    s = halveTimes(base, level, false);
  }
  if (!s || level == 0)
    return s;
  if (it == halved_.end()) {
    if (halved_.size() >= kHalvedKept) {
      auto oldest = std::min_element(halved_.begin(), halved_.end(), [](auto &a, auto &b) {
        return a.second.used < b.second.used;
      });
      SDL_FreeSurface(oldest->second.surface);
      halved_.erase(oldest);
    }
    it = halved_.emplace(path, Halved{}).first;
  }
  it->second.used = ++halvings_;
  if (it->second.level != level || !it->second.surface) {
    if (SDL_Surface *kept = SDL_DuplicateSurface(s)) {
      SDL_FreeSurface(it->second.surface);
      it->second = {level, kept, halvings_};
    }
  }
  return s;
}

SDL_Texture *SdlExecutor::find(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

SdlExecutor::Texture SdlExecutor::keep(SDL_Surface *surface) {
  Texture t;
  if (!surface)
    return t;
  SDL_Texture *tex = nullptr;
  if (software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Streaming, so that its pixels can be read where it is drawn (the same texels as a
    // texture made from the surface).
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                            surface->w, surface->h);
    if (tex && (SDL_LockSurface(surface) != 0 ||
                SDL_UpdateTexture(tex, nullptr, surface->pixels, surface->pitch) != 0)) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
    SDL_UnlockSurface(surface);
  }
  if (!tex)
    tex = SDL_CreateTextureFromSurface(renderer_, surface);
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    t.id = remember(tex);
    t.w = surface->w;
    t.h = surface->h;
  }
  SDL_FreeSurface(surface);
  return t;
}

SdlExecutor::TextureId SdlExecutor::remember(SDL_Texture *texture) {
  TextureId id = next_++;
  Held &held = textures_[id];
  held.texture = texture;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  void *pixels = nullptr;
  int pitch = 0;
  if (software_ && SDL_QueryTexture(texture, &format, &access, &w, &h) == 0 &&
      format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    // The software renderer hands out the texture's own pixels, which stay where they are for
    // as long as it lives.
    SDL_UnlockTexture(texture);
    held.texels = {static_cast<uint32_t *>(pixels), pitch / 4, w, h};
    held.readable = true;
  }
  return id;
}

SdlExecutor::Texture SdlExecutor::upload(const Pixels &pixels) {
  if (!software_ || pixels.w <= 0 || pixels.h <= 0)
    return keep(ToSurface(pixels));
  // The software renderer's texture is a surface of its own: the pixels go straight into it,
  // not first into a surface of ours (a copy, and fresh pages, the fewer for a large one).
  SDL_Texture *tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, pixels.w, pixels.h);
  if (!tex || SDL_UpdateTexture(tex, nullptr, pixels.argb.data(), pixels.w * 4) != 0) {
    if (tex)
      SDL_DestroyTexture(tex);
    return keep(ToSurface(pixels));
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Texture t;
  t.id = remember(tex);
  t.w = pixels.w;
  t.h = pixels.h;
  return t;
}

SdlExecutor::Texture SdlExecutor::blank(int w, int h) {
  if (!software_ || w <= 0 || h <= 0)
    return DrawExecutor::blank(w, h);
  SDL_Texture *tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!tex)
    return DrawExecutor::blank(w, h);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Texture t;
  t.id = remember(tex);
  t.w = w;
  t.h = h;
  return t;
}

SdlExecutor::TextureId SdlExecutor::streaming(int w, int h) {
  SDL_Texture *t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t)
    return 0;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return remember(t);
}

void SdlExecutor::update(TextureId texture, const Pixels &pixels) {
  dropCuts(texture);
  if (SDL_Texture *t = find(texture))
    SDL_UpdateTexture(t, nullptr, pixels.argb.data(), pixels.w * 4);
}

void SdlExecutor::release(TextureId texture) {
  dropCuts(texture);
  auto it = textures_.find(texture);
  if (it == textures_.end())
    return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

const SdlExecutor::Checked *SdlExecutor::checked(const std::string &path, bool quiet) {
  // Asked from the frame's thread and from those making pictures and checks aside: a check
  // under way elsewhere is waited for, not made twice. An entry, once made, stays where it
  // is; its size never changes.
  std::unique_lock<std::mutex> hold(checks_);
  if (auto it = checked_.find(path); it != checked_.end()) {
    checkDone_.wait(hold, [&] { return it->second.done; });
    return it->second.ok ? &it->second : nullptr;
  }
  Checked &c = checked_[path];
  hold.unlock();
  Checked made;
  made.done = true;
  std::string full = contentDir_ + "/" + path;
  // The header says how much memory decoding takes: refuse before, not after. The data is
  // read whole (it is small: PictureFile::kMaxBytes) and its inflate bounded by that size.
  std::FILE *in = std::fopen(full.c_str(), "rb");
  if (in) {
    char buf[64 * 1024];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) {
      made.bytes.append(buf, n);
      if (made.bytes.size() > static_cast<size_t>(PictureFile::kMaxBytes))
        break;
    }
    std::fclose(in);
  }
  std::string why;
  if (in || !quiet) {
    why = PictureFile::sizeProblem(made.bytes, made.w, made.h);
    if (why.empty() && made.bytes.size() > static_cast<size_t>(PictureFile::kMaxBytes))
      why = "is more than " + std::to_string(PictureFile::kMaxBytes) + " bytes";
    if (why.empty())
      why = PictureData::problem(made.bytes);
    if (!why.empty()) {
      std::fprintf(stderr, "plovrantis: picture %s %s; not drawn\n", path.c_str(), why.c_str());
      made.bytes.clear();
    }
    made.ok = why.empty();
  }
  hold.lock();
  c = std::move(made);
  hold.unlock();
  checkDone_.notify_all();
  return c.ok ? &c : nullptr;
}

SDL_Surface *SdlExecutor::surface(const std::string &path) {
  if (auto it = files_.find(path); it != files_.end())
    return it->second;
  if (!checked(path, false)) {
    files_[path] = nullptr;
    return nullptr;
  }
  std::string bytes;
  {
    std::lock_guard<std::mutex> hold(checks_);
    auto it = checked_.find(path);
    bytes = std::move(it->second.bytes); // decoded once: the file's bytes go
    it->second.bytes.clear();
  }
  SDL_Surface *converted = nullptr;
  std::string why;
  SDL_RWops *rw = DrawLibraries::get(why)
                      ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                      : nullptr;
  if (SDL_Surface *loaded = rw ? DrawLibs().IMG_Load_RW(rw, 1) : nullptr) {
    // A palette picture (the flags) stays a byte a pixel until it is scaled.
    if (loaded->format->format == SDL_PIXELFORMAT_INDEX8) {
      converted = loaded;
    } else {
      converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  if (!converted) {
    std::fprintf(stderr, "plovrantis: cannot read picture %s (%s); not drawn\n", path.c_str(),
                 why.empty() ? IMG_GetError() : why.c_str());
    std::lock_guard<std::mutex> hold(checks_);
    unreadable_.insert(path);
  }
  files_[path] = converted;
  return converted;
}

SdlExecutor::File SdlExecutor::file(const std::string &path) {
  // Its size from its checked header (the decoded picture's): a picture drawn small is never
  // decoded in full when its quarter copy serves. The decoded ones are not looked at here,
  // so that this asks nothing of a picture being made aside.
  const Checked *c = checked(path, false);
  std::lock_guard<std::mutex> hold(checks_);
  if (!c || unreadable_.count(path))
    return {};
  return {File::State::Ready, c->w, c->h};
}

SDL_Surface *SdlExecutor::quarter(const std::string &path, int w, int h) {
  // Shipped as quarters/<path> (tools/quarters.py); one of another size is not this picture's.
  std::string name = "quarters/" + path;
  const Checked *c = checked(name, true);
  if (!c || c->w != std::max(1, std::max(1, w / 2) / 2) ||
      c->h != std::max(1, std::max(1, h / 2) / 2))
    return nullptr;
  SDL_Surface *s = surface(name);
  return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
}

SDL_Surface *SdlExecutor::made(const std::string &path, int fileW, int fileH, int w, int h,
                               int cornerPercent, bool &opaque) {
  SDL_Surface *half = nullptr;
  {
    // The kept copies and decoded files are shared; what is made from them is the caller's.
    std::lock_guard<std::mutex> hold(filesLock_);
    half = halvedFor(path, fileW, fileH, w, h);
  }
  SDL_Surface *s = scaled(half, w, h, cornerPercent);
  opaque = s != nullptr;
  if (s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
      const Uint32 *row =
          reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] >> 24) != 0xff) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(s);
  }
  return s;
}

SdlExecutor::Texture SdlExecutor::fileTexture(const std::string &path, int w, int h,
                                              int cornerPercent) {
  File f = file(path);
  bool opaque = false;
  SDL_Surface *s =
      f.state == File::State::Ready ? made(path, f.w, f.h, w, h, cornerPercent, opaque) : nullptr;
  Texture t = keep(s);
  t.opaque = t.id && opaque;
  return t;
}

SdlExecutor::Texture SdlExecutor::fileTextureAside(const std::string &path, int w, int h,
                                                   int cornerPercent) {
  File f = file(path);
  if (f.state != File::State::Ready)
    return {};
  // The software renderer's texture, as keep() makes it, whose pixels can be put in later.
  SDL_Texture *tex = software_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_STREAMING, w, h)
                               : nullptr;
  auto job = std::make_unique<Aside>();
  job->path = path;
  job->fileW = f.w, job->fileH = f.h, job->w = w, job->h = h, job->corner = cornerPercent;
  if (tex) {
    std::lock_guard<std::mutex> hold(asideLock_);
    try {
      if (asideWorkers_.size() < kAsideThreads)
        asideWorkers_.emplace_back([this] { makeAside(); });
    } catch (const std::system_error &) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  }
  if (!tex)
    return fileTexture(path, w, h, cornerPercent);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  Texture t;
  t.id = job->id = remember(tex);
  t.w = w;
  t.h = h;
  if (auto it = textures_.find(t.id); it != textures_.end() && it->second.readable)
    job->into = it->second.texels;
  {
    std::lock_guard<std::mutex> hold(asideLock_);
    aside_.push_back(std::move(job));
  }
  asideWake_.notify_one();
  return t;
}

void SdlExecutor::makeAside() {
  for (;;) {
    Aside *job = nullptr;
    {
      std::unique_lock<std::mutex> hold(asideLock_);
      asideWake_.wait(hold, [&] { return asideNext_ < aside_.size() || asideClosing_; });
      if (asideNext_ >= aside_.size())
        return;
      job = aside_[asideNext_++].get();
    }
    SDL_Surface *s =
        made(job->path, job->fileW, job->fileH, job->w, job->h, job->corner, job->opaque);
    // Straight into the texture's own pixels, which nothing draws from before settleFiles():
    // the bytes SDL_UpdateTexture would copy there.
    const SpanBlitter::Plane &to = job->into;
    if (s && to.pixels && s->w == to.w && s->h == to.h &&
        s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
      for (int y = 0; y < s->h; ++y)
        std::memcpy(to.pixels + static_cast<size_t>(y) * to.pitch,
                    static_cast<const Uint8 *>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
      job->copied = true;
      s = nullptr;
    }
    job->surface = s;
  }
}

void SdlExecutor::checkAhead(const std::vector<std::string> &paths) {
  if (checker_.joinable())
    checker_.join();
  try {
    checker_ = std::thread([this, paths] {
      for (const std::string &path : paths)
        checked(path, false);
    });
  } catch (const std::system_error &) {
    // Checked where they are asked for.
  }
}

std::vector<DrawExecutor::TextureId> SdlExecutor::settleFiles() {
  std::vector<TextureId> opaque;
  if (checker_.joinable())
    checker_.join();
  {
    std::lock_guard<std::mutex> hold(asideLock_);
    if (asideWorkers_.empty())
      return opaque;
    asideClosing_ = true;
  }
  asideWake_.notify_all();
  for (std::thread &t : asideWorkers_)
    t.join();
  asideWorkers_.clear();
  for (std::unique_ptr<Aside> &job : aside_) {
    if (job->copied) {
      if (job->opaque)
        opaque.push_back(job->id);
      continue;
    }
    SDL_Texture *tex = find(job->id);
    SDL_Surface *s = job->surface;
    if (tex && s && s->w == job->w && s->h == job->h &&
        s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
      SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch);
      SDL_UnlockSurface(s);
      if (job->opaque)
        opaque.push_back(job->id);
    }
    if (s)
      SDL_FreeSurface(s);
  }
  aside_.clear();
  asideNext_ = 0;
  asideClosing_ = false;
  return opaque;
}

SdlExecutor::Texture SdlExecutor::text(const std::string &text, int pixels, bool bold,
                                       int wrapPixels, TextAlign align) {
  TTF_Font *font = fonts_.get(pixels, bold);
  if (!font)
    return {};
  // Our own line breaking, one pass over the text: SDL_ttf's wrapping measures ever longer
  // prefixes, which grows with the square of the length. A block stays within kMaxPixels.
  constexpr int kMaxPixels = TextCache::kMaxPixels;
  int skip = std::max(1, DrawLibs().TTF_FontLineSkip(font)),
      height = std::max(1, DrawLibs().TTF_FontHeight(font));
  size_t maxLines = static_cast<size_t>(std::max(1, (kMaxPixels - height) / skip + 1));
  float width = static_cast<float>(wrapPixels > 0 ? std::min(wrapPixels, kMaxPixels) : kMaxPixels);
  auto advance = [font](char32_t cp) {
    int adv = 0;
    if (DrawLibs().TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
      adv = 0;
    return static_cast<float>(adv);
  };
  std::vector<TextWrap::Line> lines = TextWrap::lines(text, width, advance, maxLines);
  std::vector<SDL_Surface *> drawn;
  int w = 0;
  SDL_Color white{255, 255, 255, 255};
  for (const TextWrap::Line &l : lines) {
    std::string part = text.substr(l.begin, l.end - l.begin);
    SDL_Surface *line =
        part.empty() ? nullptr : DrawLibs().TTF_RenderUTF8_Blended(font, part.c_str(), white);
    if (line)
      w = std::max(w, std::min(line->w, kMaxPixels));
    drawn.push_back(line);
  }
  SDL_Surface *out = nullptr;
  if (w > 0)
    out = SDL_CreateRGBSurfaceWithFormat(0, w, height + skip * (static_cast<int>(lines.size()) - 1),
                                         32, SDL_PIXELFORMAT_ARGB8888);
  for (size_t i = 0; i < drawn.size(); ++i) {
    SDL_Surface *line = drawn[i];
    if (!line)
      continue;
    if (out) {
      SDL_Rect at{align == TextAlign::Left    ? 0
                  : align == TextAlign::Right ? w - line->w
                                              : (w - line->w) / 2,
                  static_cast<int>(i) * skip, line->w, line->h};
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, out, &at);
    }
    SDL_FreeSurface(line);
  }
  return keep(out);
}

Pixels SdlExecutor::glyphs(const std::string &text, int pixels, bool bold) {
  TTF_Font *font = fonts_.get(pixels, bold);
  if (!font)
    return {};
  SDL_Surface *g =
      DrawLibs().TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!g)
    return {};
  Pixels p = FromSurface(g);
  SDL_FreeSurface(g);
  return p;
}

void SdlExecutor::gradient(ScreenRect r, Color top, Color bottom) {
  painter_.gradient(toSdl(r), top, bottom);
}

void SdlExecutor::roundRect(ScreenRect r, float radius, Color c) {
  painter_.roundRect(toSdl(r), radius, c);
}

void SdlExecutor::outline(ScreenRect r, float radius, float thickness, Color c) {
  painter_.outline(toSdl(r), radius, thickness, c);
}

void SdlExecutor::shadow(ScreenRect r, float radius, float blur, Color c) {
  painter_.shadow(toSdl(r), radius, blur, c);
}

void SdlExecutor::quad(TextureId texture, const PixelRect *src, ScreenRect dst, float angle,
                       bool flipX, Color tint, bool opaque, bool snap) {
  auto held = textures_.find(texture);
  SDL_Texture *t = held == textures_.end() ? nullptr : held->second.texture;
  // Turned or mirrored pictures are made whole before they land, so a clip cuts them exactly.
  if (t && clipped_ && software_ && std::fabs(angle) < 0.01f && !flipX) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    bool ownSize = snap && !src && std::fabs(dst.w - tw) <= 1 && std::fabs(dst.h - th) <= 1;
    SDL_Rect at = Painter::landed(toSdl(dst));
    bool scaled = at.w != (src ? src->w : tw) || at.h != (src ? src->h : th);
    // Cut by the clip where the target's edge does not cut it anyway (as it does unclipped).
    SDL_Rect target, shown, in, on;
    SDL_RenderGetViewport(renderer_, &target);
    if (!ownSize && scaled && SDL_IntersectRect(&at, &target, &shown) &&
        SDL_IntersectRect(&shown, &clip_, &in) && !SDL_RectEquals(&in, &shown)) {
      if (SDL_Texture *copy = cutCopy(texture, t, src, at, on)) {
        SDL_FRect there{static_cast<float>(on.x), static_cast<float>(on.y),
                        static_cast<float>(on.w), static_cast<float>(on.h)};
        painter_.picture(copy, nullptr, there, 0, false, tint, opaque, false);
        return;
      }
    }
  }
  SDL_Rect part;
  if (src)
    part = {src->x, src->y, src->w, src->h};
  painter_.picture(t, src ? &part : nullptr, toSdl(dst), angle, flipX, tint, opaque, snap,
                   t && held->second.readable ? &held->second.texels : nullptr);
}

SDL_Texture *SdlExecutor::cutCopy(TextureId id, SDL_Texture *t, const PixelRect *src, SDL_Rect at,
                                  SDL_Rect &on) {
  // The target: a texture, or (null) the surface the renderer draws into straight.
  SDL_Texture *target = SDL_GetRenderTarget(renderer_);
  int w = 0, h = 0;
  if (target ? SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0
             : SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
    return nullptr;
  SDL_Rect whole{0, 0, w, h};
  if (!SDL_IntersectRect(&at, &whole, &on))
    return nullptr;
  PixelRect part = src ? *src : PixelRect{};
  Cut key{id, part.x, part.y, part.w, part.h, at.x, at.y, at.w, at.h};
  if (auto it = cuts_.find(key); it != cuts_.end()) {
    it->second.used = frames_;
    on = it->second.on;
    return it->second.texture;
  }
  SDL_Texture *copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, on.w, on.h);
  if (!copy)
    return nullptr;
  // The texels as the whole picture would lay them (a target's edge cuts it as the frame's
  // does), unblended and untinted: the copy is then drawn as the picture would be.
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_Rect from{part.x, part.y, part.w, part.h}, there{at.x - on.x, at.y - on.y, at.w, at.h};
  SDL_RenderCopy(renderer_, t, src ? &from : nullptr, &there);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, &clip_);
  cuts_[key] = {copy, on, frames_};
  return copy;
}

void SdlExecutor::dropCuts(TextureId id) {
  for (auto it = cuts_.lower_bound(
           Cut{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
       it != cuts_.end() && it->first.id == id;) {
    SDL_DestroyTexture(it->second.texture);
    it = cuts_.erase(it);
  }
}

void SdlExecutor::pie(TextureId texture, ScreenRect r, float amount, Color c) {
  painter_.pie(find(texture), toSdl(r), amount, c);
}

void SdlExecutor::clip(const PixelRect *r) {
  clipped_ = r != nullptr;
  if (r)
    clip_ = {r->x, r->y, r->w, r->h};
  painter_.clip(r ? &clip_ : nullptr);
}

namespace {
// Beyond this (or not a number), a place is left as it is: no landing is worked out for it.
constexpr float kFarPlace = 1e7f;
bool near(float v) { return v > -kFarPlace && v < kFarPlace; }
bool near(ScreenRect r) { return near(r.x) && near(r.y) && near(r.w) && near(r.h); }

// Where the painter puts a shape: each edge on the nearest whole pixel.
PixelRect shapeBox(ScreenRect r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
// Its corners in whole pixels, at most half the shorter side.
int shapeCorner(PixelRect r, float radius) {
  return std::min(static_cast<int>(std::lround(std::max(radius, 0.0f))), std::min(r.w, r.h) / 2);
}
ScreenRect asPlace(PixelRect r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}
// A colour as the bytes it is drawn with.
Color asBytes(Color c) {
  return {static_cast<float>(ToByte(c.r)), static_cast<float>(ToByte(c.g)),
          static_cast<float>(ToByte(c.b)), static_cast<float>(ToByte(c.a))};
}
} // namespace

// SDL's software renderer draws on whole pixels: the painter rounds a shape's edges to the
// nearest pixel and its corner to a whole one, the renderer cuts a picture's place and size to
// whole pixels (one made for its size is first moved onto them), and a colour is drawn as its
// bytes. So what a draw sets follows from those figures alone: a cloud drifting a third of a
// pixel a frame lands on new pixels one frame in three. Turned and mirrored pictures, whose
// resampling follows the fractions, and pies, drawn as triangles at float places, keep every
// argument; so does every draw on an accelerated renderer. The repaint test's twin, which
// draws every frame whole, and sdl_landing_test hold these figures to the pixels.
DrawCall SdlExecutor::landing(const DrawCall &d) const {
  if (!software_ || !near(d.r))
    return d;
  DrawCall l;
  l.kind = d.kind;
  l.opaque = false;
  switch (d.kind) {
  case DrawCall::Kind::Gradient: {
    // As the painter lays it: a column as tall as drawn, stretched across.
    int h = std::max(1, static_cast<int>(std::lround(d.r.h)));
    l.r = {static_cast<float>(std::lround(d.r.x)), static_cast<float>(std::lround(d.r.y)),
           static_cast<float>(std::lround(d.r.w)), static_cast<float>(h)};
    l.c1 = d.c1, l.c2 = d.c2;
    return l;
  }
  case DrawCall::Kind::RoundRect:
  case DrawCall::Kind::Outline:
  case DrawCall::Kind::Shadow: {
    PixelRect r = shapeBox(d.r);
    if (r.w <= 0 || r.h <= 0 || d.c1.a <= 0)
      return l; // draws nothing
    int corner = shapeCorner(r, d.a);
    l.r = asPlace(r);
    if (d.kind == DrawCall::Kind::RoundRect) {
      l.c1 = asBytes(d.c1);
      l.opaque = d.c1.a >= 1; // filled unblended
    } else if (d.kind == DrawCall::Kind::Outline) {
      int t = std::max(1, static_cast<int>(std::lround(d.b)));
      corner = std::max(corner, t);
      l.b = static_cast<float>(t);
      l.c1 = asBytes(d.c1);
    } else {
      // The middle's see-through fill is the colour's alpha times the blur's cover there.
      l.b = static_cast<float>(std::max(1, static_cast<int>(std::lround(d.b))));
      l.c1 = d.c1;
    }
    l.a = static_cast<float>(corner);
    return l;
  }
  case DrawCall::Kind::Quad: {
    SDL_Texture *t = find(d.texture);
    if (std::fabs(d.a) >= 0.01f || d.flipX)
      return d;
    if (!t || d.r.w <= 0 || d.r.h <= 0 || d.c1.a <= 0)
      return l; // draws nothing
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_FRect dst = toSdl(d.r);
    if (d.snap && !d.hasSrc)
      dst = Painter::snapped(dst, tw, th);
    SDL_Rect at = Painter::landed(dst);
    l.r = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
           static_cast<float>(at.h)};
    l.texture = d.texture;
    l.hasSrc = d.hasSrc;
    l.src = d.hasSrc ? d.src : PixelRect{};
    l.c1 = asBytes(d.c1);
    l.opaque = d.opaque && d.c1.a >= 1; // copied unblended
    return l;
  }
  case DrawCall::Kind::Pie:
    return d;
  }
  return d;
}

// A rounded shape or outline is its corners at its corners, and between them plain colour or
// one texel stretched: when one edge alone moves (a bar running down), the pixels that change
// lie between where that edge's corners were and are. Only for a shape inside the target whose
// middle spans two pixels or more each way, both before and after.
bool SdlExecutor::changedPart(const DrawCall &was, const DrawCall &now, PixelRect &part) const {
  if (!software_ || was.kind != now.kind ||
      (now.kind != DrawCall::Kind::RoundRect && now.kind != DrawCall::Kind::Outline) ||
      !(was.a == now.a && was.b == now.b && was.c1 == now.c1 && was.opaque == now.opaque))
    return false;
  SDL_Rect view;
  SDL_RenderGetViewport(renderer_, &view);
  const int k = static_cast<int>(now.a);
  auto box = [](const DrawCall &d) {
    return PixelRect{static_cast<int>(d.r.x), static_cast<int>(d.r.y), static_cast<int>(d.r.w),
                     static_cast<int>(d.r.h)};
  };
  PixelRect a = box(was), b = box(now);
  for (const PixelRect &r : {a, b})
    if (r.w - 2 * k < 2 || r.h - 2 * k < 2 || r.x < 0 || r.y < 0 || r.x + r.w > view.w ||
        r.y + r.h > view.h)
      return false;
  const bool left = a.x != b.x, right = a.x + a.w != b.x + b.w;
  const bool top = a.y != b.y, bottom = a.y + a.h != b.y + b.h;
  if (left + right + top + bottom != 1)
    return false;
  // A pixel to spare on each side.
  if (left || right) {
    int x0 = left ? std::min(a.x, b.x) : std::min(a.x + a.w, b.x + b.w) - k;
    int x1 = left ? std::max(a.x, b.x) + k : std::max(a.x + a.w, b.x + b.w);
    part = {x0 - 1, a.y - 1, x1 - x0 + 2, a.h + 2};
  } else {
    int y0 = top ? std::min(a.y, b.y) : std::min(a.y + a.h, b.y + b.h) - k;
    int y1 = top ? std::max(a.y, b.y) + k : std::max(a.y + a.h, b.y + b.h);
    part = {a.x - 1, y0 - 1, a.w + 2, y1 - y0 + 2};
  }
  return true;
}

std::size_t SdlExecutor::keptCutBytes() const {
  std::size_t bytes = 0;
  for (const auto &[key, kept] : cuts_)
    bytes += bytesOf(kept);
  return bytes;
}

void SdlExecutor::endFrame() {
  painter_.endFrame();
  // Copies for cut pictures last while they are used: a second without, and they go.
  // A picture that moves while cut gets a new copy each frame: of those this frame did not
  // use, at most kKeptCutBytes stay, the least lately used going first.
  std::size_t idle = 0;
  for (auto it = cuts_.begin(); it != cuts_.end();)
    if (frames_ + 1 - it->second.used > 60) {
      SDL_DestroyTexture(it->second.texture);
      it = cuts_.erase(it);
    } else {
      if (it->second.used != frames_)
        idle += bytesOf(it->second);
      ++it;
    }
  while (idle > kKeptCutBytes) {
    auto oldest = cuts_.end();
    for (auto it = cuts_.begin(); it != cuts_.end(); ++it)
      if (it->second.used != frames_ &&
          (oldest == cuts_.end() || it->second.used < oldest->second.used))
        oldest = it;
    if (oldest == cuts_.end())
      break;
    idle -= bytesOf(oldest->second);
    SDL_DestroyTexture(oldest->second.texture);
    cuts_.erase(oldest);
  }
  ++frames_;
}

} // namespace plv
