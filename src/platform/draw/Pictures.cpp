#include "platform/draw/Pictures.hpp"

#include "platform/draw/NullExecutor.hpp"
#include "platform/draw/PictureKinds.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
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
// Bands painted at once ask from their own threads: one at a time, while the frame's thread
// waits for them, so the executor is never asked from two threads at once.
class Pictures::GlyphMemo : public DrawExecutor {
public:
  explicit GlyphMemo(DrawExecutor &to) : to_(to) {}
  void clear() {
    std::lock_guard<std::mutex> hold(lock_);
    runs_.clear();
  }
  Pixels glyphs(const std::string &text, int pixels, bool bold) override {
    std::lock_guard<std::mutex> hold(lock_);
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
  std::mutex lock_;
  std::map<std::tuple<std::string, int, bool>, Pixels> runs_;
};

Pictures::Pictures(DrawExecutor &draw) : draw_(draw), memo_(std::make_unique<GlyphMemo>(draw)) {}

Pictures::~Pictures() {
  for (std::unique_ptr<Aside> &a : aside_)
    a->painter.join();
  for (auto &[key, e] : textures_)
    if (e.picture.id)
      draw_.release(e.picture.id);
}

Pictures::Seen &Pictures::seen(const std::string &key) {
  if (!lastSeen_ || key != lastKey_) {
    lastSeen_ = &seen_[key];
    lastKey_ = key;
  }
  Seen &s = *lastSeen_;
  if (s.frame != frame_) {
    if (s.frame == frame_ - 1)
      s.before.swap(s.now);
    else
      s.before.clear();
    s.now.clear();
    s.frame = frame_;
  }
  return s;
}

float Pictures::aspect(const std::string &key) {
  Seen &s = seen(key);
  if (s.aspectKnown)
    return s.aspect;
  if (generated(key)) {
    s.aspect = PictureKinds::aspect(PictureKinds::kindOf(key));
    s.aspectKnown = true;
    return s.aspect;
  }
  // A file's shape is its header's, known once it is ready.
  DrawExecutor::File f = draw_.file(key);
  if (f.state != DrawExecutor::File::State::Ready || f.h <= 0)
    return 1;
  s.aspect = static_cast<float>(f.w) / static_cast<float>(f.h);
  s.aspectKnown = true;
  return s.aspect;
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

int Pictures::bandsFor(long long pixels) { return pixels >= kBandedPixels ? kPaintBands : 1; }

bool Pictures::paintRows(const std::string &key, int w, int h, DrawExecutor &draw, Pixels &into,
                         int y0, int y1, int bands) {
  int n = 0;
  std::string caption;
  std::string kind = PictureKinds::kindOf(key, &n, &caption);
  // Pieces of rows, each run through the picture's whole painting code over its own rows
  // into its own rows, taken in turn by each band's thread: no band waits on a slower one,
  // and a band's rows reuse the memory of its last piece.
  int rows = std::max(1, y1 - y0);
  int piece = std::max(kPieceRows, (rows + bands - 1) / std::max(1, bands) / 4);
  int pieces = (rows + piece - 1) / piece;
  bands = std::clamp(bands, 1, pieces);
  std::atomic<int> next{0};
  std::atomic<bool> known{true};
  auto run = [&] {
    Raster r = Raster::band(w, h);
    for (int i = next++; i < pieces; i = next++) {
      r.paintRows(y0 + i * piece, std::min(y1, y0 + (i + 1) * piece));
      if (!PictureKinds::paint(kind, n, r, draw, caption)) {
        known = false;
        PictureKinds::paintPlaceholder(r);
      }
      r.rowsToPixels(into);
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(bands - 1);
  try {
    for (int band = 1; band < bands; ++band)
      helpers.emplace_back(run);
  } catch (const std::system_error &) {
    // No thread to be had: the bands there are take the rest of the pieces.
  }
  run();
  for (std::thread &t : helpers)
    t.join();
  return known;
}

void Pictures::paint(const std::string &key, Pixels &into, int y0, int y1) {
  auto t0 = std::chrono::steady_clock::now();
  long long pixels = static_cast<long long>(into.w) * (y1 - y0);
  int bands = bandsFor(pixels);
  if (!paintRows(key, into.w, into.h, *memo_, into, y0, y1, bands)) {
    std::string kind = PictureKinds::kindOf(key);
    if (told_.insert(kind).second)
      std::fprintf(stderr, "plovrantis: no picture for '%s'; drawn as a plain card\n",
                   kind.c_str());
  }
  count(key, pixels, bands, millisecondsSince(t0));
}

void Pictures::count(const std::string &key, long long pixels, int bands, double ms) {
  spentMs_ += ms;
  // Rows differ (a band of empty corners costs next to nothing): the rate falls slowly and
  // rises at once, so the next band does not overrun the budget. Bands at once count as the
  // time one thread would have taken.
  if (pixels > 0) {
    std::string kind = PictureKinds::kindOf(key);
    double rate = ms * bands / static_cast<double>(pixels);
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

Pictures::Picture Pictures::paintAside(const Id &id) {
  jobs_.erase(id);
  const std::string key = std::get<0>(id);
  const int w = std::get<2>(id), h = std::get<3>(id);
  auto a = std::make_unique<Aside>();
  a->id = id;
  // Blank until settled. Drawn in this frame as a picture with clear pixels (blended): an
  // opaque picture blended lands the bytes of its copy, and later frames know it opaque.
  Picture blank = draw_.blank(w, h);
  if (!blank.id)
    return paintWhole(id);
  Aside *at = a.get();
  try {
    a->painter = std::thread([at, key, w, h] {
      auto t0 = std::chrono::steady_clock::now();
      // Its pixels' fresh pages taken on this thread, not the frame's.
      at->pixels = {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
      // Its kind asks the executor nothing: any executor serves, none is called.
      NullExecutor none;
      at->known =
          paintRows(key, w, h, none, at->pixels, 0, h, bandsFor(static_cast<long long>(w) * h));
      at->ms = millisecondsSince(t0);
    });
  } catch (const std::system_error &) {
    draw_.release(blank.id);
    return paintWhole(id);
  }
  a->texture = blank.id;
  aside_.push_back(std::move(a));
  return keep(id, blank);
}

void Pictures::settleAside() {
  for (std::unique_ptr<Aside> &a : aside_) {
    auto t0 = std::chrono::steady_clock::now();
    a->painter.join();
    const std::string &key = std::get<0>(a->id);
    if (!a->known) {
      std::string kind = PictureKinds::kindOf(key);
      if (told_.insert(kind).second)
        std::fprintf(stderr, "plovrantis: no picture for '%s'; drawn as a plain card\n",
                     kind.c_str());
    }
    const long long pixels = static_cast<long long>(a->pixels.w) * a->pixels.h;
    count(key, pixels, bandsFor(pixels), a->ms);
    spentMs_ -= a->ms; // the frame's thread waited only for what was left
    spentMs_ += millisecondsSince(t0);
    // By its texture: drawn again in the frame at the same size, its copy moved to its own
    // size's place.
    draw_.update(a->texture, a->pixels);
    const bool opaque = std::all_of(a->pixels.argb.begin(), a->pixels.argb.end(),
                                    [](uint32_t v) { return (v >> 24) == 0xff; });
    for (auto &[id, e] : textures_)
      if (e.picture.id == a->texture)
        e.picture.opaque = opaque;
  }
  aside_.clear();
}

void Pictures::checkAhead(const std::vector<std::string> &keys) {
  if (!checksAhead())
    return;
  std::vector<std::string> files;
  for (const std::string &key : keys)
    if (!key.empty() && !generated(key))
      files.push_back(key);
  if (!files.empty())
    draw_.checkAhead(files);
}

void Pictures::settleFiles() {
  std::vector<DrawExecutor::TextureId> opaque = draw_.settleFiles();
  if (opaque.empty())
    return;
  std::sort(opaque.begin(), opaque.end());
  for (auto &[id, e] : textures_)
    if (std::binary_search(opaque.begin(), opaque.end(), e.picture.id))
      e.picture.opaque = true;
}

Pictures::Picture Pictures::paintWhole(const Id &id) {
  jobs_.erase(id);
  int w = std::get<2>(id), h = std::get<3>(id);
  Pixels px{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  paint(std::get<0>(id), px, 0, h);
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
  long long pixels = static_cast<long long>(w) * h;
  return (rate > 0 ? rate : kUnknownMsPerPixel) * static_cast<double>(pixels) / bandsFor(pixels);
}

bool Pictures::affordable(const std::string &key, int w, int h) const {
  return spentMs_ + estimate(key, w, h) <= budgetMs_;
}

void Pictures::want(const Id &id, int rank) {
  auto it = jobs_.find(id);
  if (it == jobs_.end()) {
    int w = std::get<2>(id), h = std::get<3>(id);
    Pixels px{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    it = jobs_.emplace(id, Job{std::move(px), 0, rank, frame_}).first;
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

Pictures::Picture Pictures::getGenerated(const std::string &key, int w, int h, bool steady,
                                         bool fresh) {
  float shape = aspect(key);
  auto stepId = [&](int size) {
    int gw = shape >= 1 ? size : std::max(1, static_cast<int>(std::lround(size * shape)));
    int gh = shape >= 1 ? std::max(1, static_cast<int>(std::lround(size / shape))) : size;
    return Id{key, 1, gw, gh, 0};
  };
  bool fits = w <= 1024 && h <= 1024 && std::fabs(w - h * shape) <= 1.5f;
  if (watched_ && !steady && !fresh)
    goneThroughSizes(key, stepId);
  // Drawn at the same size two frames running, or just come: a copy of exactly that size,
  // which the renderer copies without scaling (much the cheaper in software, and the
  // sharpest).
  bool exact = (steady || fresh) && fits;
  if (exact) {
    Id own{key, 0, w, h, 0};
    if (Picture *p = cached(own))
      return *p;
    // Shown at this size when it came: its own size from now on.
    auto came = textures_.find(Id{key, 3, w, h, 0});
    if (came != textures_.end()) {
      Entry e = came->second;
      textures_.erase(came);
      e.used = frame_;
      return (textures_[own] = e).picture;
    }
  }
  // Moving or growing: the nearest of a few sizes, scaled as it is drawn.
  Id target = exact ? Id{key, 0, w, h, 0} : stepId(bucket(static_cast<float>(std::max(w, h))));
  if (!exact) {
    if (Picture *p = cached(target))
      return *p;
    // On its way through sizes: any copy at least as large will do until it settles.
    Picture *p = nearest(key, w, h);
    if (p && p->w >= w && p->h >= h)
      return *p;
  }
  int tw = std::get<2>(target), th = std::get<3>(target);
  if (affordable(key, tw, th)) {
    if (exact && !steady) // kept apart until it shows whether it keeps its size
      target = Id{key, 3, w, h, 0};
    if (kPaintBands > 1 && fresh && !std::isfinite(budgetMs_) &&
        static_cast<long long>(tw) * th >= kAsidePixels &&
        PictureKinds::paintsAlone(PictureKinds::kindOf(key)))
      return paintAside(target);
    return paintWhole(target);
  }
  want(target, exact ? 0 : 1);
  drawingInterim_ = true;
  if (Picture *p = nearest(key, tw, th))
    return *p;
  // Nothing painted yet: a small copy at once, the size wanted later.
  Id first = stepId(std::min(kFirstCopy, std::max(tw, th)));
  return paintWhole(first);
}

template <class StepId>
void Pictures::goneThroughSizes(const std::string &key, const StepId &stepId) {
  // Its second frame, at another size: it is changing size. It gets the step copy it would
  // have had from its first frame on, had it gone through sizes from there, so the copies it
  // is drawn from as it moves are the same whenever it came.
  for (auto it = textures_.lower_bound(Id{key, 3, 0, 0, 0});
       it != textures_.end() && std::get<0>(it->first) == key; ++it) {
    if (it->second.used != frame_ - 1)
      continue;
    int w = std::get<2>(it->first), h = std::get<3>(it->first);
    it->second.used = frame_ - 2; // once; dropped at the end of the frame
    Id step = stepId(bucket(static_cast<float>(std::max(w, h))));
    if (cached(step))
      continue;
    Picture *p = nearest(key, w, h);
    if (p && p->w >= w && p->h >= h)
      continue;
    if (affordable(key, std::get<2>(step), std::get<3>(step)))
      paintWhole(step); // a map's insertion leaves the loop's place as it was
  }
}

void Pictures::ahead(const std::string &key, float width, float height) {
  if (!generated(key) || key.rfind("gen:clear", 0) == 0)
    return;
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  if (w > 1024 || h > 1024 || std::fabs(w - h * aspect(key)) > 1.5f)
    return;
  // Only once it keeps its size: a growing view would want a new size every frame.
  bool steady = drawnAt(key, w, h);
  Id id{key, 0, w, h, 0};
  if (!cached(id) && steady)
    want(id, 2);
}

bool Pictures::drawnAt(const std::string &key, int w, int h, bool *anySize) {
  Seen &s = seen(key);
  const std::pair<int, int> size{w, h};
  bool before = std::find(s.before.begin(), s.before.end(), size) != s.before.end();
  if (anySize)
    *anySize = !s.before.empty();
  if (std::find(s.now.begin(), s.now.end(), size) == s.now.end())
    s.now.push_back(size);
  return before;
}

Pictures::Picture Pictures::get(const std::string &key, float width, float height,
                                float cornerRatio) {
  if (key.empty() || key.rfind("gen:clear", 0) == 0)
    return {}; // nothing to show (yet)
  bool gen = generated(key);
  int corner = gen ? 0 : static_cast<int>(std::lround(Clamp01(cornerRatio) * 100));
  int w = std::max(1, static_cast<int>(std::lround(width)));
  int h = std::max(1, static_cast<int>(std::lround(height)));
  bool drawnBefore = false;
  bool steady = drawnAt(key, w, h, &drawnBefore);
  // In a watched frame, a picture not there a frame ago comes at its own size at once.
  bool fresh = watched_ && !steady && !drawnBefore;
  if (gen)
    return getGenerated(key, w, h, steady, fresh);

  DrawExecutor::File base = draw_.file(key);
  if (base.state != DrawExecutor::File::State::Ready)
    return {};
  if ((steady || fresh) && w <= 1024 && h <= 1024) {
    Id id{key, 0, w, h, corner};
    if (Picture *p = cached(id))
      return *p;
    // The first frame, which paints all it shows: decoded and scaled while it goes on.
    if (kPaintBands > 1 && fresh && !std::isfinite(budgetMs_))
      return keep(id, draw_.fileTextureAside(key, w, h, corner));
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
    int w = job.pixels.w, h = job.pixels.h;
    while (job.row < h) {
      if ((moved || job.rank == 2) && spentMs_ >= budgetMs_)
        return;
      int rows = h - job.row;
      if (std::isfinite(budgetMs_)) {
        double perRow = estimate(key, w, 1);
        double left = std::max(0.0, budgetMs_ - spentMs_);
        int fit = static_cast<int>(left / perRow);
        // Enough rows for bands at once go that many times as far.
        if (static_cast<long long>(fit) * w >= kBandedPixels)
          fit = static_cast<int>(std::min<double>(h, left / perRow * kPaintBands));
        rows = std::clamp(fit, std::min(kFewestRows, rows), rows);
      }
      paint(key, job.pixels, job.row, job.row + rows);
      job.row += rows;
      moved = true;
    }
    // Made into a texture in one go: in the next frame when this one cannot afford it.
    double uploadMs = uploadMsPerPixel_ * w * h;
    if (moved && spentMs_ + uploadMs > budgetMs_)
      return;
    keep(it->first, upload(job.pixels));
    jobs_.erase(it);
    moved = true;
  }
}

void Pictures::endFrame() {
  settleAside();
  settleFiles();
  drewFinal_ = !drawingInterim_;
  drawingInterim_ = false;
  work();
  if (jobs_.empty())
    memo_->clear();
  lastSpentMs_ = spentMs_;
  spentMs_ = 0;
  ++frame_;
  if (frame_ % 60 != 0)
    return;
  // Keys not drawn for a while are forgotten (a file's shape is asked again when it comes back).
  lastSeen_ = nullptr;
  for (auto it = seen_.begin(); it != seen_.end();)
    it = frame_ - it->second.frame > 600 ? seen_.erase(it) : std::next(it);
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A copy painted for a picture's first frame, unless it kept its size, is of no more use.
    bool passed = std::get<1>(it->first) == 3 && it->second.used < frame_ - 1;
    if (passed || frame_ - it->second.used > 600) {
      if (it->second.picture.id)
        draw_.release(it->second.picture.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace plv
