#include "platform/draw/Pictures.hpp"
#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/Raster.hpp"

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
} // namespace

Pictures::Pictures(DrawExecutor &draw) : draw_(draw) {}

Pictures::~Pictures() {
  for (auto &[key, e] : textures_)
    if (e.picture.id)
      draw_.release(e.picture.id);
}

float Pictures::aspect(const std::string &key) {
  if (generated(key))
    return PictureKinds::aspect(PictureKinds::kindOf(key));
  DrawExecutor::File f = draw_.file(key);
  return f.state == DrawExecutor::File::State::Ready && f.h > 0
             ? static_cast<float>(f.w) / static_cast<float>(f.h)
             : 1;
}

Pictures::Picture *Pictures::cached(const Id &id) {
  auto it = textures_.find(id);
  if (it == textures_.end())
    return nullptr;
  it->second.used = frame_;
  return &it->second.picture;
}

Pictures::Picture Pictures::keep(const Id &id, Picture p) {
  textures_[id] = {p, frame_};
  return p;
}

Pictures::Picture Pictures::paintGenerated(const std::string &key, int w, int h) {
  int n = 0;
  std::string kind = PictureKinds::kindOf(key, &n);
  Raster r(w, h);
  if (!PictureKinds::paint(kind, n, r, draw_)) {
    if (told_.insert(kind).second)
      std::fprintf(stderr, "plovrantis: no picture for '%s'; drawn as a plain card\n",
                   kind.c_str());
    PictureKinds::paintPlaceholder(r);
  }
  Pixels px = r.toPixels();
  Picture p = draw_.upload(px);
  p.opaque = p.id && std::all_of(px.argb.begin(), px.argb.end(),
                                 [](uint32_t v) { return (v >> 24) == 0xff; });
  return p;
}

Pictures::Picture Pictures::get(const std::string &key, float width, float height,
                                float cornerRatio) {
  if (key.empty() || key.rfind("gen:clear", 0) == 0)
    return {}; // nothing to show (yet)
  bool gen = generated(key);
  int corner = gen ? 0 : static_cast<int>(std::lround(Clamp01(cornerRatio) * 100));
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  DrawExecutor::File base;
  if (!gen) {
    base = draw_.file(key);
    if (base.state != DrawExecutor::File::State::Ready)
      return {};
  }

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
    return keep(id, gen ? paintGenerated(key, w, h) : draw_.fileTexture(key, w, h, corner));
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
  for (float fw = static_cast<float>(base.w); fw * 0.5f >= std::max(w, 1) && fw > 64 && level < 4;
       fw *= 0.5f)
    ++level;
  Id id{key, 2, level, 0, corner};
  if (Picture *p = cached(id))
    return *p;
  int lw = base.w >> level, lh = base.h >> level;
  return keep(id, draw_.fileTexture(key, std::max(1, lw), std::max(1, lh), corner));
}

void Pictures::endFrame() {
  lastFrame_.swap(thisFrame_);
  thisFrame_.clear();
  ++frame_;
  if (frame_ % 60 != 0)
    return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.used > 600) {
      if (it->second.picture.id)
        draw_.release(it->second.picture.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
