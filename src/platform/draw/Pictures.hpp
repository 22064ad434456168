// Pictures: textures for the game's sprite keys, made when first drawn and kept.
//
// A key is a picture file relative to the content folder, decoded by the backend, or a
// generated picture "gen:<kind>:<n>" painted by PictureKinds at about the size it is drawn at
// ("gen:clear" is an empty picture, for a view whose picture comes later). A file
// drawn much smaller than it is gets a halved copy, so it stays smooth.
//
// Painting is CPU work, so a frame may spend only its budget on it: a generated picture
// wanted at a size not painted yet is drawn from the nearest size painted (or from a small
// copy painted at once), and the wanted size is painted after the frame's draws, a band of
// rows at a time, within the budget. Without a budget every picture is painted when asked.
// A picture is painted at its own size once it is drawn at it two frames running, and in a
// watched frame also when it first shows; one that changes size goes through a few step
// sizes meanwhile.
// A large run of rows is painted in bands side by side on helper threads (one band in the
// browser build, which has none).
#pragma once

#include "platform/draw/DrawExecutor.hpp"
#include "platform/draw/Raster.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace plv {

class Pictures {
public:
  using Picture = DrawExecutor::Texture; // id 0: nothing to draw

  explicit Pictures(DrawExecutor &draw);
  ~Pictures();
  Pictures(const Pictures &) = delete;
  Pictures &operator=(const Pictures &) = delete;

  // The picture for `key` drawn `width` × `height` pixels. `cornerRatio` (corner radius over
  // width) rounds the corners of a file picture.
  Picture get(const std::string &key, float width, float height, float cornerRatio = 0);
  // Paints a generated picture at this size when a frame has budget left over, so that it is
  // ready when it is first shown (a tile's face after it is tapped); asked each frame, it is
  // painted once asked at the same size two frames running.
  void ahead(const std::string &key, float width, float height);
  // Milliseconds of painting a frame may spend; infinity (the default) paints at once.
  void setBudget(double ms) { budgetMs_ = ms; }
  // Frames are watched as they come (a window), not shot: a picture that first shows comes at
  // its own size at once. Off by default: a shot's frames show a picture's first frame from a
  // step size, as the reference pictures do.
  void setWatched(bool watched) { watched_ = watched; }
  // Milliseconds the last frame spent painting and uploading pictures.
  double paintedMs() const { return lastSpentMs_; }
  // Pictures still being painted.
  size_t painting() const { return jobs_.size(); }
  // Whether the last frame drew every picture from a copy of its own size or larger: none
  // from a smaller one while its size was being painted.
  bool finalPixels() const { return drewFinal_; }
  float aspect(const std::string &key);
  static bool generated(const std::string &key) { return key.rfind("gen:", 0) == 0; }
  // The content pictures the first frame will draw, told before its draws: their files are
  // checked on a thread of the executor's while it goes on.
  void checkAhead(const std::vector<std::string> &keys);
  // Whether this frame would: a watched one that paints all it shows, with threads.
  bool checksAhead() const { return kPaintBands > 1 && watched_ && !std::isfinite(budgetMs_); }
  // Paints rows [y0, y1) of the generated picture `key`, w × h, into those rows of `into`, in
  // `bands` bands of rows at once (each on a thread of its own but the first), with the pixels
  // of one pass. `draw` gives the digits' glyph runs and must take calls from those threads.
  // False for a kind nobody has drawn, painted as a plain card.
  static bool paintRows(const std::string &key, int w, int h, DrawExecutor &draw, Pixels &into,
                        int y0, int y1, int bands);
  // How many bands a run of this many pixels is painted in.
  static int bandsFor(long long pixels);
  // Fewest rows painted in one piece of a band.
  static constexpr int kPieceRows = 32;
  // Runs this large or more are painted in kPaintBands bands at once.
  static constexpr long long kBandedPixels = 128 * 128;
#ifdef __EMSCRIPTEN__
  static constexpr int kPaintBands = 1;
#else
  static constexpr int kPaintBands = 4;
#endif
  // A frame that paints all it shows (no budget) paints a large picture that asks the
  // executor nothing aside, on threads of its own while the frame goes on drawing: its texture
  // comes at once, blank, and its pixels at endFrame(), before any draw lands.
  static constexpr long long kAsidePixels = 96 * 96;
  // Paints what is waiting, within the budget, and drops copies not drawn for a while.
  void endFrame();

private:
  class GlyphMemo;
  // key, what kind of copy (0 exact size, 1 generated at a step size, 2 halved file, 3
  // generated at its size in the frame it first showed), width or step, height, corner
  // percentage.
  using Id = std::tuple<std::string, int, int, int, int>;
  struct Entry {
    Picture picture;
    long long used = 0;
  };
  // A generated picture being painted band by band.
  struct Job {
    Pixels pixels;        // the painted rows, as they will be uploaded
    int row = 0;          // rows above it are painted
    int rank = 0;         // 0 drawn at this size, 1 on its way through sizes, 2 ahead
    long long wanted = 0; // the last frame that asked for it
  };
  // `fresh`: first shown this frame, watched.
  Picture getGenerated(const std::string &key, int w, int h, bool steady, bool fresh);
  template <class StepId> void goneThroughSizes(const std::string &key, const StepId &stepId);
  // Paints rows [y0, y1) of the picture into its pixels; the time it took goes to the
  // frame's spending.
  void paint(const std::string &key, Pixels &into, int y0, int y1);
  // Whether the key was drawn at w × h in the last frame (and, in anySize, at any size),
  // counting it drawn at w × h in this one.
  bool drawnAt(const std::string &key, int w, int h, bool *anySize = nullptr);
  Picture upload(const Pixels &px);
  Picture paintWhole(const Id &id);
  // As paintWhole, the painting aside (see kAsidePixels); settleAside() hands it over.
  Picture paintAside(const Id &id);
  void settleAside();
  // The file pictures made aside this frame (DrawExecutor::fileTextureAside), handed over.
  void settleFiles();
  // The time a run of rows took, counted toward the frame's spending and the kind's rate.
  void count(const std::string &key, long long pixels, int bands, double ms);
  // Estimated milliseconds to paint w × h of the key's kind, its bands at once.
  double estimate(const std::string &key, int w, int h) const;
  bool affordable(const std::string &key, int w, int h) const;
  void want(const Id &id, int rank);
  void work();
  // The painted copy of a generated key nearest to w × h.
  Picture *nearest(const std::string &key, int w, int h);
  Picture *cached(const Id &id);
  Picture keep(const Id &id, Picture picture);

  DrawExecutor &draw_;
  std::unique_ptr<GlyphMemo> memo_; // what painting uses: draw_, its glyph runs kept
  std::map<Id, Entry> textures_;
  std::map<Id, Job> jobs_;
  struct Aside {
    Id id;
    DrawExecutor::TextureId texture = 0;
    Pixels pixels;
    std::thread painter;
    bool known = true;
    double ms = 0; // painting, on its thread
  };
  std::vector<std::unique_ptr<Aside>> aside_;
  // Which sizes a key was drawn at, this frame and the one before, and its aspect once known:
  // found by one hash of the key a draw, with nothing made or freed from frame to frame.
  struct Seen {
    long long frame = -1; // the frame `now` is of
    std::vector<std::pair<int, int>> now, before;
    float aspect = 1;
    bool aspectKnown = false;
  };
  // The key's record, its sizes moved on to this frame.
  Seen &seen(const std::string &key);
  std::unordered_map<std::string, Seen> seen_;
  // The key last asked for and its record: a draw asks its shape, then its picture, by the
  // same key. Kept until records are forgotten.
  std::string lastKey_;
  Seen *lastSeen_ = nullptr;
  std::set<std::string> told_;
  // Milliseconds a pixel of each kind took to paint on one thread, as last measured.
  std::map<std::string, double> msPerPixel_;
  double uploadMsPerPixel_ = 0; // and making a texture of it
  double budgetMs_ = std::numeric_limits<double>::infinity();
  double spentMs_ = 0, lastSpentMs_ = 0;
  long long frame_ = 0;
  bool drawingInterim_ = false, drewFinal_ = false;
  bool watched_ = false;
};

} // namespace plv
