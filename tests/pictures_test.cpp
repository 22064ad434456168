// Generated pictures within a frame's painting budget: a size not painted yet shows the nearest
// copy until its bands are done, and the bands add up to the pixels of one pass; without a
// budget a picture is painted when asked, as a screenshot needs it.
#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/Pictures.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/draw/NullExecutor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plv;

namespace {

// Keeps every upload; glyph runs are a fixed pattern, so the tiles' digits are painted too.
class Uploads : public NullExecutor {
public:
  std::vector<Pixels> made; // texture id n is made[n - 1]
  Texture upload(const Pixels &p) override {
    made.push_back(p);
    return {static_cast<TextureId>(made.size()), p.w, p.h};
  }
  std::vector<std::string> written; // every glyph run asked for
  Pixels glyphs(const std::string &text, int pixels, bool) override {
    written.push_back(text);
    int w = std::max(1, pixels / 2 * static_cast<int>(text.size())), h = std::max(1, pixels);
    Pixels p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int i = 0; i < w * h; ++i)
      p.argb[i] = (i % 3 ? 0xffffffffu : 0x80ffffffu);
    return p;
  }
};

Pixels paintedWhole(const std::string &kind, int n, int w, int h, DrawExecutor &draw) {
  Raster r(w, h);
  PictureKinds::paint(kind, n, r, draw);
  return r.toPixels();
}

TEST(Pictures, EveryKindPaintedInBandsHasThePixelsOfOnePass) {
  Uploads draw;
  for (const std::string &kind : PictureKinds::names())
    for (int w : {37, 130}) {
      int h = std::max(1, static_cast<int>(std::lround(w / PictureKinds::aspect(kind))));
      // As the game paints them: a raster that keeps only its band, each band turned into
      // its rows of the picture before the next.
      Raster bands = Raster::band(w, h);
      Pixels out{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
      for (int y = 0; y < h; y += 7) {
        bands.paintRows(y, y + 7);
        PictureKinds::paint(kind, 12, bands, draw);
        bands.rowsToPixels(out);
      }
      EXPECT_EQ(out.argb, paintedWhole(kind, 12, w, h, draw).argb) << kind << " at " << w;
    }
}

// A picture that writes words writes exactly the caption its key carries, colons and all,
// through the whole drawing front.
TEST(Pictures, ACaptionedPictureWritesTheCaptionOfItsKey) {
  for (const std::string caption : {"Bravo\u00a0!", "¡Enhorabuena!", "Note: 3:0"}) {
    Uploads draw;
    Pictures pictures(draw);
    pictures.get("gen:final:0:" + caption, 140, 100);
    ASSERT_FALSE(draw.written.empty()) << caption;
    for (const std::string &text : draw.written)
      EXPECT_EQ(text, caption);
  }
  int n = -1;
  std::string caption;
  EXPECT_EQ(PictureKinds::kindOf("gen:tile:12", &n, &caption), "tile");
  EXPECT_EQ(n, 12);
  EXPECT_EQ(caption, "");
}

TEST(Pictures, OverBudgetANewSizeShowsTheNearestCopyUntilItsBandsAreDone) {
  Uploads draw;
  Pictures pictures(draw);
  pictures.setBudget(0); // only the band every frame gets, whatever it spent
  const std::string key = "gen:tile:7";
  Pictures::Picture first = pictures.get(key, 200, 200);
  EXPECT_LT(first.w, 200) << "a small copy at once";
  pictures.endFrame();
  int frames = 1;
  Pictures::Picture p = first;
  for (; frames < 60 && p.w != 200; ++frames) {
    p = pictures.get(key, 200, 200);
    if (p.w != 200) {
      EXPECT_EQ(p.id, first.id) << "frame " << frames;
    }
    pictures.endFrame();
  }
  ASSERT_EQ(p.w, 200);
  EXPECT_EQ(pictures.painting(), 0u);
  EXPECT_GT(frames, 3) << "painted over several frames";
  // Nothing was painted but the first copy and the exact size, which has the pixels of one
  // pass.
  ASSERT_EQ(draw.made.size(), 2u);
  EXPECT_EQ(draw.made[1].argb, paintedWhole("tile", 7, 200, 200, draw).argb);
  // At rest nothing more is painted.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pictures.get(key, 200, 200).id, p.id);
    pictures.endFrame();
  }
  EXPECT_EQ(draw.made.size(), 2u);
}

TEST(Pictures, WithoutABudgetPicturesArePaintedWhenAskedButNotAtEverySizeTheyPassThrough) {
  Uploads draw;
  Pictures pictures(draw);
  // First asked: a step size at once; drawn at the same size again: that size, in that frame.
  EXPECT_EQ(pictures.get("gen:burst:0", 200, 200).w, 256);
  pictures.endFrame();
  EXPECT_EQ(pictures.get("gen:burst:0", 200, 200).w, 200);
  pictures.endFrame();

  // Growing from 100 to 400 pixels, then shrinking back: the step sizes on the way up (128,
  // 192, 256, 384, 512), nothing new on the way down.
  size_t before = draw.made.size();
  for (int s = 100; s <= 400; s += 15) {
    EXPECT_GE(pictures.get("gen:star:0", s, s).w, s);
    pictures.endFrame();
  }
  size_t grown = draw.made.size() - before;
  EXPECT_EQ(grown, 5u);
  for (int s = 390; s >= 100; s -= 15) {
    pictures.get("gen:star:0", s, s);
    pictures.endFrame();
  }
  EXPECT_EQ(draw.made.size() - before, grown);

  // Painted ahead once asked at one size twice; then first shown at that size, it is ready.
  for (int i = 0; i < 2; ++i) {
    pictures.ahead("gen:tile-done:0", 150, 150);
    pictures.endFrame();
  }
  size_t ready = draw.made.size();
  Pictures::Picture done = pictures.get("gen:tile-done:0", 150, 150);
  EXPECT_EQ(done.w, 150);
  EXPECT_EQ(draw.made.size(), ready);
  EXPECT_EQ(draw.made[done.id - 1].argb, paintedWhole("tile-done", 0, 150, 150, draw).argb);
}

} // namespace

namespace {

// Glyph runs as a fixed pattern, safe to ask from bands painted on threads of their own.
class PatternGlyphs : public NullExecutor {
public:
  Pixels glyphs(const std::string &text, int pixels, bool) override {
    int w = std::max(1, pixels / 2 * static_cast<int>(text.size())), h = std::max(1, pixels);
    Pixels p{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int i = 0; i < w * h; ++i)
      p.argb[i] = (i % 3 ? 0xffffffffu : 0x80ffffffu);
    return p;
  }
};

TEST(Pictures, BandsPaintedAtOnceHaveThePixelsOfOnePass) {
  PatternGlyphs draw;
  for (const std::string &kind : PictureKinds::names())
    for (int w : {61, 300}) {
      int h = std::max(1, static_cast<int>(std::lround(w / PictureKinds::aspect(kind))));
      std::string key = "gen:" + kind + ":12:Bravo";
      // The whole picture in four bands, and its lower part alone, as a budget leaves it.
      Pixels whole{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
      Pixels part{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
      EXPECT_TRUE(Pictures::paintRows(key, w, h, draw, whole, 0, h, 4)) << kind;
      Pictures::paintRows(key, w, h, draw, part, 0, h / 3, 1);
      Pictures::paintRows(key, w, h, draw, part, h / 3, h, 3);
      Raster one(w, h);
      PictureKinds::paint(kind, 12, one, draw, "Bravo");
      EXPECT_EQ(whole.argb, one.toPixels().argb) << kind << " at " << w;
      EXPECT_EQ(part.argb, one.toPixels().argb) << kind << " at " << w;
    }
  Pixels px{40, 40, std::vector<uint32_t>(1600)};
  EXPECT_FALSE(Pictures::paintRows("gen:no-such-kind:0", 40, 40, draw, px, 0, 40, 4));
}

// What a picture of `key` shows in each frame, drawn at the given sizes one frame after
// another: its pixels and its size.
std::vector<std::pair<std::vector<uint32_t>, int>>
shown(bool watched, const std::string &key, const std::vector<int> &sizes, Uploads &draw) {
  Pictures pictures(draw);
  pictures.setWatched(watched);
  std::vector<std::pair<std::vector<uint32_t>, int>> out;
  for (int s : sizes) {
    Pictures::Picture p = pictures.get(key, static_cast<float>(s), static_cast<float>(s));
    out.emplace_back(draw.made[p.id - 1].argb, p.w);
    EXPECT_TRUE(pictures.finalPixels() || out.size() == 1);
    pictures.endFrame();
  }
  return out;
}

TEST(Pictures, AWatchedPictureComesAtItsOwnSizeAndMovesThroughTheSameCopiesAsAShotsDoes) {
  // Kept at its size, growing in, shrinking from a pop, pulsing about a size.
  std::vector<std::vector<int>> runs = {{150, 150, 150},
                                        {20, 60, 100, 140, 180, 200, 200, 200},
                                        {240, 220, 200, 200, 200},
                                        {260, 250, 240, 230, 230, 230},
                                        {250, 258, 262, 258, 250, 246, 250, 258}};
  for (const std::vector<int> &sizes : runs) {
    Uploads watchedDraw, shotDraw;
    auto watched = shown(true, "gen:tile:4", sizes, watchedDraw);
    auto shot = shown(false, "gen:tile:4", sizes, shotDraw);
    // Its first frame at its own size, as painted in one pass, where a shot shows a step size.
    EXPECT_EQ(watched[0].second, sizes[0]);
    EXPECT_EQ(watched[0].first, paintedWhole("tile", 4, sizes[0], sizes[0], shotDraw).argb);
    EXPECT_NE(shot[0].second, sizes[0]);
    // From the second frame on, the same pixels whether watched or shot.
    for (size_t i = 1; i < sizes.size(); ++i)
      EXPECT_TRUE(watched[i] == shot[i]) << "frame " << i << " of a run from " << sizes[0];
  }

  // A first frame over budget shows a small copy and paints its own size in the next frames.
  Uploads draw;
  Pictures pictures(draw);
  pictures.setWatched(true);
  pictures.setBudget(0);
  EXPECT_LT(pictures.get("gen:tile:4", 200, 200).w, 200);
  pictures.endFrame();
  EXPECT_FALSE(pictures.finalPixels());
  Pictures::Picture p;
  for (int i = 0; i < 60 && p.w != 200; ++i) {
    p = pictures.get("gen:tile:4", 200, 200);
    pictures.endFrame();
  }
  EXPECT_EQ(p.w, 200);
}

// Keeps what each texture was last given.
class KeepsUpdates : public Uploads {
public:
  int updates = 0;
  void update(TextureId id, const Pixels &p) override {
    made[id - 1] = p;
    ++updates;
  }
};

// A watched frame that paints all it shows paints its large pictures that ask nothing of the
// executor aside: their textures come blank at once and have their pixels by the frame's
// end, those of painting them in one go; small ones and the tiles (their digits) as before.
TEST(Pictures, AFirstWatchedFramesLargePicturesArePaintedAsideAndHandedOverAtItsEnd) {
  KeepsUpdates draw;
  Pictures pictures(draw);
  pictures.setWatched(true);
  struct Ask {
    const char *key;
    int w, h;
    bool alone; // its kind asks the executor nothing
  };
  const Ask asks[] = {{"gen:rays:0", 300, 300, true},
                      {"gen:cloud:0", 272, 151, true},
                      {"gen:tile:7", 200, 200, false},
                      {"gen:sparkle:0", 40, 40, true}};
  std::vector<Pictures::Picture> got;
  for (const Ask &a : asks)
    got.push_back(pictures.get(a.key, static_cast<float>(a.w), static_cast<float>(a.h)));
  EXPECT_EQ(pictures.get("gen:rays:0", 300, 300).id, got[0].id) << "drawn twice, painted once";
  EXPECT_EQ(draw.updates, 0) << "nothing is handed over while the frame draws";
  pictures.endFrame();
  EXPECT_EQ(draw.updates, 2) << "the two large ones that ask nothing";
  for (size_t i = 0; i < std::size(asks); ++i) {
    const Ask &a = asks[i];
    ASSERT_NE(got[i].id, 0u) << a.key;
    int n = 0;
    std::string kind = PictureKinds::kindOf(a.key, &n);
    EXPECT_EQ(draw.made[got[i].id - 1].argb, paintedWhole(kind, n, a.w, a.h, draw).argb) << a.key;
    EXPECT_EQ(PictureKinds::paintsAlone(kind), a.alone) << a.key;
  }
  // The next frame draws them from the same textures.
  for (size_t i = 0; i < std::size(asks); ++i)
    EXPECT_EQ(
        pictures.get(asks[i].key, static_cast<float>(asks[i].w), static_cast<float>(asks[i].h)).id,
        got[i].id)
        << asks[i].key;
}

} // namespace
