#include "platform/draw/Pictures.hpp"
#include "platform/draw/PictureKinds.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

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

// The side of the small copy painted at once for a picture that has none yet.
constexpr int kFirstCopy = 48;
// Fewest rows painted in one go: each band runs the picture's whole painting code once.
constexpr int kFewestRows = 8;
// Until a kind has been painted once, what a pixel is thought to cost (a slow phone's figure).
constexpr double kUnknownMsPerPixel = 0.0003;

double millisecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

// What the pictures' painting asks of the executor, with its glyph runs kept: a picture
// painted band by band asks for its digits once a band, and a browser draws each run anew.
class Pictures::GlyphMemo : public DrawExecutor {
public:
  explicit GlyphMemo(DrawExecutor &to) : to_(to) {}
  void clear() { runs_.clear(); }
  Pixels glyphs(const std::string &text, int pixels, bool bold) override {
    auto key = std::make_tuple(text, pixels, bold);
    auto it = runs_.find(key);
    if (it == runs_.end()) {
      if (runs_.size() >= 64)
        runs_.clear();
      it = runs_.emplace(key, to_.glyphs(text, pixels, bold)).first;
    }
    return it->second;
  }
  Texture upload(const Pixels &p) override { return to_.upload(p); }
  TextureId streaming(int w, int h) override { return to_.streaming(w, h); }
  void update(TextureId t, const Pixels &p) override { to_.update(t, p); }
  void release(TextureId t) override { to_.release(t); }
  File file(const std::string &path) override { return to_.file(path); }
  Texture fileTexture(const std::string &path, int w, int h, int corner) override {
    return to_.fileTexture(path, w, h, corner);
  }
  Texture text(const std::string &t, int px, bool bold, int wrap, TextAlign align) override {
    return to_.text(t, px, bold, wrap, align);
  }
  void gradient(ScreenRect r, Color top, Color bottom) override { to_.gradient(r, top, bottom); }
  void roundRect(ScreenRect r, float radius, Color c) override { to_.roundRect(r, radius, c); }
  void outline(ScreenRect r, float radius, float thickness, Color c) override {
    to_.outline(r, radius, thickness, c);
  }
  void shadow(ScreenRect r, float radius, float blur, Color c) override {
    to_.shadow(r, radius, blur, c);
  }
  void quad(TextureId t, const PixelRect *src, ScreenRect dst, float angle, bool flipX, Color tint,
            bool opaque, bool snap) override {
    to_.quad(t, src, dst, angle, flipX, tint, opaque, snap);
  }
  void pie(TextureId t, ScreenRect r, float amount, Color c) override { to_.pie(t, r, amount, c); }

private:
  DrawExecutor &to_;
  std::map<std::tuple<std::string, int, bool>, Pixels> runs_;
};

Pictures::Pictures(DrawExecutor &draw) : draw_(draw), memo_(std::make_unique<GlyphMemo>(draw)) {}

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
  auto it = textures_.find(id);
  if (it != textures_.end() && it->second.picture.id)
    draw_.release(it->second.picture.id);
  textures_[id] = {p, frame_};
  return p;
}

void Pictures::paintRows(const std::string &key, Raster &r, Pixels &into, int y0, int y1) {
  auto t0 = std::chrono::steady_clock::now();
  int n = 0;
  std::string caption;
  std::string kind = PictureKinds::kindOf(key, &n, &caption);
  r.paintRows(y0, y1);
  if (!PictureKinds::paint(kind, n, r, *memo_, caption)) {
    if (told_.insert(kind).second)
      std::fprintf(stderr, "plovrantis: no picture for '%s'; drawn as a plain card\n",
                   kind.c_str());
    PictureKinds::paintPlaceholder(r);
  }
  r.rowsToPixels(into);
  double ms = millisecondsSince(t0);
  spentMs_ += ms;
  // Rows differ (a band of empty corners costs next to nothing): the rate falls slowly and
  // rises at once, so the next band does not overrun the budget.
  if (y1 > y0) {
    double rate = ms / (static_cast<double>(r.width()) * (y1 - y0));
    auto it = msPerPixel_.find(kind);
    msPerPixel_[kind] = it == msPerPixel_.end() ? rate : std::max(rate, 0.7 * it->second);
  }
}

Pictures::Picture Pictures::upload(const Pixels &px) {
  auto t0 = std::chrono::steady_clock::now();
  Picture p = draw_.upload(px);
  p.opaque = p.id && std::all_of(px.argb.begin(), px.argb.end(),
                                 [](uint32_t v) { return (v >> 24) == 0xff; });
  double ms = millisecondsSince(t0);
  spentMs_ += ms;
  double rate = ms / (static_cast<double>(px.w) * px.h);
  uploadMsPerPixel_ = std::max(rate, 0.7 * uploadMsPerPixel_);
  return p;
}

Pictures::Picture Pictures::paintWhole(const Id &id) {
  jobs_.erase(id);
  Raster r = Raster::band(std::get<2>(id), std::get<3>(id));
  Pixels px{r.width(), r.height(),
            std::vector<uint32_t>(static_cast<size_t>(r.width()) * r.height())};
  paintRows(std::get<0>(id), r, px, 0, r.height());
  return keep(id, upload(px));
}

double Pictures::estimate(const std::string &key, int w, int h) const {
  double rate = 0;
  auto it = msPerPixel_.find(PictureKinds::kindOf(key));
  if (it != msPerPixel_.end())
    rate = it->second;
  else
    for (const auto &[kind, r] : msPerPixel_)
      rate = std::max(rate, r); // an unknown kind: as costly as the costliest known
  return (rate > 0 ? rate : kUnknownMsPerPixel) * w * h;
}

bool Pictures::affordable(const std::string &key, int w, int h) const {
  return spentMs_ + estimate(key, w, h) <= budgetMs_;
}

void Pictures::want(const Id &id, int rank) {
  auto it = jobs_.find(id);
  if (it == jobs_.end()) {
    int w = std::get<2>(id), h = std::get<3>(id);
    Pixels px{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    it = jobs_.emplace(id, Job{Raster::band(w, h), std::move(px), 0, rank, frame_}).first;
  }
  it->second.rank = std::min(it->second.rank, rank);
  it->second.wanted = frame_;
}

Pictures::Picture *Pictures::nearest(const std::string &key, int w, int h) {
  // The smallest copy at least as large, else the largest; exact and step copies alike.
  Entry *best = nullptr;
  bool covers = false;
  for (auto it = textures_.lower_bound(Id{key, 0, 0, 0, 0});
       it != textures_.end() && std::get<0>(it->first) == key && std::get<1>(it->first) <= 1;
       ++it) {
    const Picture &p = it->second.picture;
    bool c = p.w >= w && p.h >= h;
    long long area = static_cast<long long>(p.w) * p.h;
    long long bestArea = best ? static_cast<long long>(best->picture.w) * best->picture.h : 0;
    if (!best || (c && (!covers || area < bestArea)) || (!c && !covers && area > bestArea)) {
      best = &it->second;
      covers = c;
    }
  }
  if (!best)
    return nullptr;
  best->used = frame_;
  return &best->picture;
}

Pictures::Picture Pictures::getGenerated(const std::string &key, int w, int h, bool steady) {
  float shape = aspect(key);
  auto stepId = [&](int size) {
    int gw = shape >= 1 ? size : std::max(1, static_cast<int>(std::lround(size * shape)));
    int gh = shape >= 1 ? std::max(1, static_cast<int>(std::lround(size / shape))) : size;
    return Id{key, 1, gw, gh, 0};
  };
  // Drawn at the same size two frames running: a copy of exactly that size, which the
  // renderer copies without scaling (much the cheaper in software, and the sharpest).
  bool exact = steady && w <= 1024 && h <= 1024 && std::fabs(w - h * shape) <= 1.5f;
  // Moving or growing: the nearest of a few sizes, scaled as it is drawn.
  Id target = exact ? Id{key, 0, w, h, 0} : stepId(bucket(static_cast<float>(std::max(w, h))));
  if (Picture *p = cached(target))
    return *p;
  if (!exact) {
    // On its way through sizes: any copy at least as large will do until it settles.
    Picture *p = nearest(key, w, h);
    if (p && p->w >= w && p->h >= h)
      return *p;
  }
  int tw = std::get<2>(target), th = std::get<3>(target);
  if (affordable(key, tw, th))
    return paintWhole(target);
  want(target, exact ? 0 : 1);
  drawingInterim_ = true;
  if (Picture *p = nearest(key, tw, th))
    return *p;
  // Nothing painted yet: a small copy at once, the size wanted later.
  Id first = stepId(std::min(kFirstCopy, std::max(tw, th)));
  return paintWhole(first);
}

void Pictures::ahead(const std::string &key, float width, float height) {
  if (!generated(key) || key.rfind("gen:clear", 0) == 0)
    return;
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  if (w > 1024 || h > 1024 || std::fabs(w - h * aspect(key)) > 1.5f)
    return;
  // Only once it keeps its size: a growing view would want a new size every frame.
  auto askedAt = std::make_tuple(key, w, h);
  bool steady = lastFrame_.count(askedAt) > 0;
  thisFrame_.insert(askedAt);
  Id id{key, 0, w, h, 0};
  if (!cached(id) && steady)
    want(id, 2);
}

Pictures::Picture Pictures::get(const std::string &key, float width, float height,
                                float cornerRatio) {
  if (key.empty() || key.rfind("gen:clear", 0) == 0)
    return {}; // nothing to show (yet)
  bool gen = generated(key);
  int corner = gen ? 0 : static_cast<int>(std::lround(Clamp01(cornerRatio) * 100));
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  auto drawnAt = std::make_tuple(key, w, h);
  bool steady = lastFrame_.count(drawnAt) > 0;
  thisFrame_.insert(drawnAt);
  if (gen)
    return getGenerated(key, w, h, steady);

  DrawExecutor::File base = draw_.file(key);
  if (base.state != DrawExecutor::File::State::Ready)
    return {};
  if (steady && w <= 1024 && h <= 1024) {
    Id id{key, 0, w, h, corner};
    if (Picture *p = cached(id))
      return *p;
    return keep(id, draw_.fileTexture(key, w, h, corner));
  }
  // Its own size comes once it is drawn at it two frames running.
  if (w <= 1024 && h <= 1024)
    drawingInterim_ = true;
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

void Pictures::work() {
  std::vector<std::map<Id, Job>::iterator> order;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    // Not asked for this frame, or painted meanwhile: no longer wanted.
    if (it->second.wanted < frame_ || textures_.count(it->first)) {
      it = jobs_.erase(it);
    } else {
      order.push_back(it);
      ++it;
    }
  }
  // What is on screen first, then what is on its way; the smaller first, so more are done.
  auto pixels = [](const Id &id) {
    return static_cast<long long>(std::get<2>(id)) * std::get<3>(id);
  };
  std::sort(order.begin(), order.end(), [&](const auto &a, const auto &b) {
    if (a->second.rank != b->second.rank)
      return a->second.rank < b->second.rank;
    return pixels(a->first) < pixels(b->first);
  });
  // Whatever the frame spent already, a band of what is shown: every picture gets done.
  bool moved = false;
  for (auto it : order) {
    const std::string &key = std::get<0>(it->first);
    Job &job = it->second;
    int h = job.raster.height();
    while (job.row < h) {
      if ((moved || job.rank == 2) && spentMs_ >= budgetMs_)
        return;
      int rows = h - job.row;
      if (std::isfinite(budgetMs_)) {
        double perRow = estimate(key, job.raster.width(), 1);
        double left = std::max(0.0, budgetMs_ - spentMs_);
        rows = std::clamp(static_cast<int>(left / perRow), std::min(kFewestRows, rows), rows);
      }
      paintRows(key, job.raster, job.pixels, job.row, job.row + rows);
      job.row += rows;
      moved = true;
    }
    // Made into a texture in one go: in the next frame when this one cannot afford it.
    double uploadMs = uploadMsPerPixel_ * job.raster.width() * h;
    if (moved && spentMs_ + uploadMs > budgetMs_)
      return;
    keep(it->first, upload(job.pixels));
    jobs_.erase(it);
    moved = true;
  }
}

void Pictures::endFrame() {
  drewFinal_ = !drawingInterim_;
  drawingInterim_ = false;
  work();
  if (jobs_.empty())
    memo_->clear();
  spentMs_ = 0;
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
