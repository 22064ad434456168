// A frame that draws just what the last one drew is held back; anything that differs, a
// texture's pixels replaced or a texture made is drawn, and releases wait for the draws.
#include "platform/draw/DrawRecorder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plv;

namespace {

// Writes down what reaches the backend, in order.
class Log : public DrawExecutor {
public:
  std::vector<std::string> calls;
  TextureId next = 1;
  Texture upload(const Pixels &) override { return {next++, 4, 4, false}; }
  TextureId streaming(int, int) override { return next++; }
  void update(TextureId, const Pixels &) override { calls.push_back("update"); }
  void release(TextureId t) override { calls.push_back("release " + std::to_string(t)); }
  File file(const std::string &) override { return {}; }
  Texture fileTexture(const std::string &, int, int, int) override { return {next++, 4, 4}; }
  Texture text(const std::string &, int, bool, int, TextAlign) override { return {next++, 4, 4}; }
  Pixels glyphs(const std::string &, int, bool) override { return {}; }
  void gradient(ScreenRect, Color, Color) override { calls.push_back("gradient"); }
  void roundRect(ScreenRect, float, Color) override { calls.push_back("roundRect"); }
  void outline(ScreenRect, float, float, Color) override { calls.push_back("outline"); }
  void shadow(ScreenRect, float, float, Color) override { calls.push_back("shadow"); }
  void quad(TextureId t, const PixelRect *, ScreenRect, float, bool, Color, bool, bool) override {
    calls.push_back("quad " + std::to_string(t));
  }
  void pie(TextureId, ScreenRect, float, Color) override { calls.push_back("pie"); }
  void endFrame() override { calls.push_back("endFrame"); }
};

// One frame as a scene might draw it; `x` is where the card stands, `tint` the picture's tint.
void scene(DrawExecutor &d, DrawExecutor::TextureId picture, float x, Color tint) {
  d.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023047));
  d.shadow({x, 100, 200, 80}, 12, 8, Color::Hex(0x023047, 0.3f));
  d.roundRect({x, 100, 200, 80}, 12, Color::White());
  d.outline({x, 100, 200, 80}, 12, 2, Color::Hex(0xfb8500));
  PixelRect part{0, 0, 2, 4};
  d.quad(picture, &part, {x + 10, 110, 40, 40}, 0, false, tint);
  d.pie(0, {300, 20, 40, 40}, 0.25f, Color::White());
  d.endFrame();
}

TEST(DrawRecorder, AFrameLikeTheLastIsNotDrawnAndAnyDifferenceIs) {
  Log backend;
  DrawRecorder rec(backend);
  auto picture = rec.upload(Pixels{4, 4, std::vector<uint32_t>(16)}).id;
  auto frame = [&](float x, Color tint) {
    backend.calls.clear();
    scene(rec, picture, x, tint);
    return rec.finish();
  };
  EXPECT_TRUE(frame(50, Color::White()));
  std::vector<std::string> drawn = backend.calls;
  EXPECT_EQ(drawn.size(), 7u);
  EXPECT_FALSE(frame(50, Color::White())) << "nothing moved";
  EXPECT_EQ(backend.calls, std::vector<std::string>{"endFrame"});
  struct Change {
    const char *what;
    float x;
    Color tint;
  };
  for (Change c : {Change{"moved a hundredth of a pixel", 50.01f, Color::White()},
                   Change{"tinted", 50.01f, Color::Hex(0xfffffe)}}) {
    EXPECT_TRUE(frame(c.x, c.tint)) << c.what;
    EXPECT_EQ(backend.calls, drawn) << c.what;
    EXPECT_FALSE(frame(c.x, c.tint)) << c.what << ", then still";
  }
}

TEST(DrawRecorder, NewOrChangedTexturesAndAskedRedrawsDrawTheFrame) {
  Log backend;
  DrawRecorder rec(backend);
  auto globe = rec.streaming(8, 8);
  auto frame = [&] {
    backend.calls.clear();
    rec.quad(globe, nullptr, {0, 0, 8, 8}, 0, false, Color::White());
    return rec.finish();
  };
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
  rec.update(globe, Pixels{8, 8, std::vector<uint32_t>(64)}); // the globe turned
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
  rec.text("Play", 20, true, 0, TextAlign::Center);
  EXPECT_TRUE(frame()) << "a texture made";
  rec.redraw(); // the target was made afresh
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
}

TEST(DrawRecorder, ReleasesWaitUntilTheFramesDrawsAreDone) {
  Log backend;
  DrawRecorder rec(backend);
  auto t = rec.upload(Pixels{4, 4, std::vector<uint32_t>(16)}).id;
  rec.quad(t, nullptr, {0, 0, 4, 4}, 0, false, Color::White());
  rec.release(t);
  rec.endFrame();
  EXPECT_TRUE(backend.calls.empty()) << "nothing reaches the backend before the frame ends";
  EXPECT_TRUE(rec.finish());
  std::string id = std::to_string(t);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"quad " + id, "release " + id, "endFrame"}));
  backend.calls.clear();
  {
    DrawRecorder closing(backend);
    closing.release(t + 1); // a cache letting go as the drawing closes
  }
  EXPECT_EQ(backend.calls, std::vector<std::string>{"release " + std::to_string(t + 1)});
}

// Told its target's size, the recorder repaints only the rectangles that changed, with the
// draws that reach them, each rectangle clipped.
class ClipLog : public Log {
public:
  void clip(const PixelRect *r) override {
    calls.push_back(r ? "clip " + std::to_string(r->x) + " " + std::to_string(r->y) + " " +
                            std::to_string(r->w) + " " + std::to_string(r->h)
                      : "unclip");
  }
};

bool holds(const PixelRect &outer, const PixelRect &inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(DrawRecorderRegions, AMovedCardRepaintsWhereItWasAndIsWithOnlyTheDrawsThatReachThere) {
  ClipLog backend;
  DrawRecorder rec(backend);
  rec.setTarget(405, 720);
  auto picture = rec.upload(Pixels{4, 4, std::vector<uint32_t>(16)}).id;
  scene(rec, picture, 50, Color::White());
  ASSERT_TRUE(rec.finish());
  EXPECT_EQ(rec.repainted(), (std::vector<PixelRect>{{0, 0, 405, 720}})) << "the first is whole";
  backend.calls.clear();
  scene(rec, picture, 60, Color::White());
  ASSERT_TRUE(rec.finish());
  ASSERT_EQ(rec.repainted().size(), 1u);
  PixelRect r = rec.repainted()[0];
  // The card's shadow reaches 8 pixels round it (and 2 more for the blur's soft end).
  EXPECT_TRUE(holds(r, {50 - 8, 100 - 8, 210 + 16, 80 + 16})) << r.x << " " << r.y << " " << r.w;
  EXPECT_LE(r.w * r.h, 260 * 120) << "near the card only";
  std::string clip = "clip " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                     std::to_string(r.w) + " " + std::to_string(r.h);
  std::string id = std::to_string(picture);
  EXPECT_EQ(backend.calls,
            (std::vector<std::string>{clip, "gradient", "shadow", "roundRect", "outline",
                                      "quad " + id, "unclip", "endFrame"}))
      << "the pie far off is left as it is";
  backend.calls.clear();
  scene(rec, picture, 60, Color::White());
  EXPECT_FALSE(rec.finish()) << "nothing moved";
  EXPECT_TRUE(rec.repainted().empty());
}

TEST(DrawRecorderRegions, WhatChangedDecidesWhereAndHowMuchIsRepainted) {
  struct Case {
    const char *what;
    // Draws the second frame (the first: a backdrop, a 40-pixel dot at 100, 100 and the
    // globe at 300, 500); true when the whole target should be repainted.
    std::function<void(DrawRecorder &, DrawExecutor::TextureId)> second;
    bool whole;
    PixelRect within; // otherwise: what the repaint must stay inside
  };
  auto backdrop = [](DrawExecutor &d) {
    d.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023047));
  };
  auto dot = [](DrawExecutor &d, float x) { d.roundRect({x, 100, 40, 40}, 20, Color::White()); };
  auto globe = [](DrawExecutor &d, DrawExecutor::TextureId g) {
    d.quad(g, nullptr, {300, 500, 64, 64}, 0, false, Color::White(), false, false);
  };
  const std::vector<Case> cases = {
      {"the globe's pixels replaced",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) {
         d.update(g, Pixels{64, 64, std::vector<uint32_t>(64 * 64)});
         backdrop(d), dot(d, 100), globe(d, g);
       },
       false,
       {296, 496, 72, 72}},
      {"a rectangle marked as changed, the draws as they were",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) {
         backdrop(d), dot(d, 100), globe(d, g);
         d.damage({310, 510, 20, 20});
       },
       false,
       {310, 510, 20, 20}},
      {"the dot gone",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) { backdrop(d), globe(d, g); },
       false,
       {98, 98, 44, 44}},
      {"unchanged draws in another order",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) { backdrop(d), globe(d, g), dot(d, 100); },
       true,
       {}},
      {"most of the screen changed",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) {
         backdrop(d), dot(d, 100), globe(d, g);
         d.roundRect({0, 0, 405, 500}, 0, Color::Hex(0xffb703, 0.5f));
       },
       true,
       {}},
      {"the backdrop recoloured",
       [&](DrawRecorder &d, DrawExecutor::TextureId g) {
         d.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023048));
         dot(d, 100), globe(d, g);
       },
       true,
       {}},
  };
  for (const Case &c : cases) {
    Log backend;
    DrawRecorder rec(backend);
    rec.setTarget(405, 720);
    auto g = rec.streaming(64, 64);
    backdrop(rec), dot(rec, 100), globe(rec, g);
    rec.finish();
    c.second(rec, g);
    EXPECT_TRUE(rec.finish()) << c.what;
    const std::vector<PixelRect> &r = rec.repainted();
    if (c.whole) {
      EXPECT_EQ(r, (std::vector<PixelRect>{{0, 0, 405, 720}})) << c.what;
      continue;
    }
    ASSERT_EQ(r.size(), 1u) << c.what;
    EXPECT_TRUE(holds(c.within, r[0]))
        << c.what << ": " << r[0].x << " " << r[0].y << " " << r[0].w << " " << r[0].h;
  }
}

// A pixel shows only what is drawn from the last draw that sets it whatever lies under, so a
// draw that such a draw covers whole, in this frame and the last, can change unseen.
TEST(DrawRecorderRegions, ADrawMovingBehindAnOpaqueCardRepaintsOnlyWhereItCanShow) {
  struct Case {
    const char *what;
    float planeX;    // the plane's place in the second frame (the first: 120)
    Color card;      // the card's colour in the second frame (the first: opaque white)
    bool newPixels;  // the plane's texture given new pixels
    bool repaints;   // anything repainted at all
    PixelRect holds; // what the repaint must hold (when it repaints)
  };
  const Color opaque = Color::White(), faded = Color::Hex(0xffffff, 0.9f);
  const std::vector<Case> cases = {
      {"moved, and covered before and after", 140, opaque, false, false, {}},
      {"its pixels replaced, covered", 120, opaque, true, false, {}},
      {"moved out from behind the card", 330, opaque, false, true, {328, 148, 44, 44}},
      {"moved behind a card that lets it show through",
       140,
       faded,
       false,
       true,
       {118, 148, 64, 44}},
  };
  for (const Case &c : cases) {
    Log backend;
    DrawRecorder rec(backend);
    rec.setTarget(405, 720);
    auto plane = rec.streaming(40, 40);
    auto frame = [&](float x, Color card) {
      rec.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023047));
      rec.quad(plane, nullptr, {x, 150, 40, 40}, 0, false, Color::White(), false, false);
      rec.shadow({60, 100, 260, 300}, 12, 8, Color::Hex(0x023047, 0.3f));
      rec.roundRect({60, 100, 260, 300}, 12, card);
      rec.outline({60, 100, 260, 300}, 12, 2, Color::Hex(0xfb8500));
      return rec.finish();
    };
    frame(120, opaque);
    if (c.newPixels)
      rec.update(plane, Pixels{40, 40, std::vector<uint32_t>(40 * 40)});
    EXPECT_EQ(frame(c.planeX, c.card), c.repaints) << c.what;
    if (!c.repaints) {
      EXPECT_TRUE(rec.repainted().empty()) << c.what;
      continue;
    }
    bool held = false;
    for (const PixelRect &r : rec.repainted())
      held = held || holds(r, c.holds);
    EXPECT_TRUE(held) << c.what;
  }
}

TEST(DrawRecorderRegions, ANewTargetSizeOrALostTargetIsRepaintedWhole) {
  Log backend;
  DrawRecorder rec(backend);
  rec.setTarget(405, 720);
  auto frame = [&] {
    rec.roundRect({10, 10, 40, 40}, 8, Color::White());
    return rec.finish();
  };
  frame();
  EXPECT_FALSE(frame());
  rec.setTarget(810, 1440);
  EXPECT_TRUE(frame());
  EXPECT_EQ(rec.repainted(), (std::vector<PixelRect>{{0, 0, 810, 1440}}));
  rec.redraw();
  EXPECT_TRUE(frame());
  EXPECT_EQ(rec.repainted(), (std::vector<PixelRect>{{0, 0, 810, 1440}}));
}

// Under a draw that sets its pixels whatever lies beneath (an opaque shape or picture, upright),
// the draws it covers are left out of the part it covers whole, in a piece of its own when that
// saves more than the calls it adds; under anything else, not.
TEST(DrawRecorderRegions, DrawsCoveredWholeByASolidOneAreLeftOutThere) {
  struct Case {
    const char *what;
    std::function<void(DrawExecutor &, DrawExecutor::TextureId, float)> cover;
    bool leftOut;
    int pieces = 1; // the repainted rectangle played in this many pieces
  };
  const Color solid = Color::Hex(0xfb8500);
  const std::vector<Case> cases = {
      {"an opaque rounded card",
       [&](DrawExecutor &d, DrawExecutor::TextureId, float x) {
         d.roundRect({x, 100, 200, 120}, 24, solid);
       },
       true, 5},
      {"a card under all of it, which stands still",
       [&](DrawExecutor &d, DrawExecutor::TextureId, float) {
         d.roundRect({0, 40, 405, 300}, 24, solid);
       },
       true},
      {"a see-through card",
       [&](DrawExecutor &d, DrawExecutor::TextureId, float x) {
         d.roundRect({x, 100, 200, 120}, 24, Color::Hex(0xfb8500, 0.96f));
       },
       false},
      {"an opaque picture",
       [&](DrawExecutor &d, DrawExecutor::TextureId t, float x) {
         d.quad(t, nullptr, {x, 100, 200, 120}, 0, false, Color::White(), true);
       },
       true, 5},
      {"an opaque picture, turned",
       [&](DrawExecutor &d, DrawExecutor::TextureId t, float x) {
         d.quad(t, nullptr, {x, 100, 200, 120}, 3, false, Color::White(), true);
       },
       false},
      {"a picture with see-through pixels",
       [&](DrawExecutor &d, DrawExecutor::TextureId t, float x) {
         d.quad(t, nullptr, {x, 100, 200, 120}, 0, false, Color::White(), false);
       },
       false},
      {"an opaque picture, faded",
       [&](DrawExecutor &d, DrawExecutor::TextureId t, float x) {
         d.quad(t, nullptr, {x, 100, 200, 120}, 0, false, Color{1, 1, 1, 0.5f}, true);
       },
       false},
      {"an outline",
       [&](DrawExecutor &d, DrawExecutor::TextureId, float x) {
         d.outline({x, 100, 200, 120}, 24, 40, solid);
       },
       false},
      {"a pill too small to be worth it",
       [&](DrawExecutor &d, DrawExecutor::TextureId, float x) {
         d.roundRect({x, 100, 200, 24}, 12, solid);
       },
       false},
  };
  for (const Case &c : cases) {
    ClipLog backend;
    DrawRecorder rec(backend);
    rec.setTarget(405, 720);
    auto picture = rec.upload(Pixels{4, 4, std::vector<uint32_t>(16)}).id;
    auto frame = [&](float x) {
      backend.calls.clear();
      rec.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023047));
      rec.shadow({x, 110, 200, 120}, 24, 8, Color::Hex(0x023047, 0.3f));
      c.cover(rec, picture, x);
      rec.quad(picture, nullptr, {x + 20, 120, 40, 40}, 0, false, Color::White());
      rec.endFrame();
      return rec.finish();
    };
    frame(50);
    ASSERT_TRUE(frame(56)) << c.what;
    // A piece whose first draw is not the backdrop leaves out what lies under it.
    int pieces = 0, fromTheBackdrop = 0;
    for (size_t i = 0; i + 1 < backend.calls.size(); ++i)
      if (backend.calls[i].rfind("clip", 0) == 0) {
        ++pieces;
        fromTheBackdrop += backend.calls[i + 1] == "gradient";
      }
    EXPECT_EQ(pieces > fromTheBackdrop, c.leftOut) << c.what;
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
  // Where pieces side by side would not land as one clip does (a canvas), a rectangle is only
  // played from a draw that covers it whole, never cut.
  class Inexact : public ClipLog {
  public:
    bool exactInPieces() const override { return false; }
  };
  Inexact backend;
  DrawRecorder rec(backend);
  rec.setTarget(405, 720);
  for (float x : {50.0f, 56.0f}) {
    backend.calls.clear();
    rec.gradient({0, 0, 405, 720}, Color::Hex(0x219ebc), Color::Hex(0x023047));
    rec.roundRect({0, 40, 405, 300}, 24, solid);
    rec.shadow({x, 110, 200, 120}, 24, 8, Color::Hex(0x023047, 0.3f));
    rec.roundRect({x, 100, 200, 120}, 24, solid);
    rec.finish();
  }
  ASSERT_GE(backend.calls.size(), 2u);
  EXPECT_EQ(std::count_if(backend.calls.begin(), backend.calls.end(),
                          [](const std::string &c) { return c.rfind("clip", 0) == 0; }),
            1);
  EXPECT_EQ(backend.calls[1], "roundRect") << "played from the still card";
}

// Pieces of damage never overlap, so no pixel is repainted (and blended) twice: two that
// overlap become one, or, where their bounds would hold much of neither, the smaller keeps only
// its parts outside the larger; pieces close together are joined; cut to the target; most of
// it means all of it.
TEST(Damage, OverlappingPiecesJoinAndMostOfTheTargetIsAllOfIt) {
  struct Case {
    const char *what;
    std::vector<PixelRect> added;
    std::vector<PixelRect> want;
    bool whole = false;
    bool cutApart = true;
  };
  const std::vector<Case> cases = {
      {"apart", {{0, 0, 10, 10}, {200, 300, 10, 10}}, {{0, 0, 10, 10}, {200, 300, 10, 10}}},
      {"overlapping, their bounds mostly neither's",
       {{0, 0, 100, 10}, {50, 5, 10, 100}},
       {{0, 0, 100, 10}, {50, 10, 10, 95}}},
      {"overlapping, the smaller one across the larger",
       {{50, 0, 20, 200}, {0, 50, 300, 60}},
       {{0, 50, 300, 60}, {50, 0, 20, 50}, {50, 110, 20, 90}}},
      {"overlapping, their bounds mostly theirs",
       {{0, 0, 100, 100}, {10, 10, 100, 95}},
       {{0, 0, 110, 105}}},
      {"overlapping, for an executor whose draws land otherwise in pieces",
       {{0, 0, 100, 10}, {50, 5, 10, 100}},
       {{0, 0, 100, 105}},
       false,
       false},
      {"a chain that overlaps once joined",
       {{0, 0, 10, 10}, {100, 100, 10, 10}, {5, 5, 100, 100}},
       {{0, 0, 110, 110}}},
      {"side by side", {{0, 0, 50, 20}, {50, 0, 50, 20}}, {{0, 0, 100, 20}}},
      {"cut to the target", {{-20, 700, 50, 50}}, {{0, 700, 30, 20}}},
      {"off the target", {{500, 0, 10, 10}}, {}},
      {"most of the target", {{0, 0, 405, 300}, {0, 400, 405, 300}}, {{0, 0, 405, 720}}, true},
  };
  for (const Case &c : cases) {
    Damage d;
    d.reset(405, 720);
    for (const PixelRect &r : c.added)
      d.add(r);
    EXPECT_EQ(d.merge(c.cutApart), c.whole) << c.what;
    EXPECT_EQ(d.empty(), c.want.empty()) << c.what;
    EXPECT_EQ(d.rects(), c.want) << c.what;
    for (size_t i = 0; i < c.want.size(); ++i)
      for (size_t j = i + 1; j < c.want.size(); ++j)
        EXPECT_FALSE(Damage::overlap(c.want[i], c.want[j])) << c.what;
  }
}

// A turned picture is made whole at every call: the pieces it reaches become one.
TEST(Damage, ThePiecesADrawReachesJoinedIntoOne) {
  Damage d;
  d.reset(405, 720);
  for (PixelRect r : {PixelRect{0, 0, 10, 10}, {200, 0, 10, 10}, {300, 300, 10, 10}})
    d.add(r);
  EXPECT_FALSE(d.merge(true));
  EXPECT_EQ(d.rects().size(), 3u);
  d.joinOver({5, 0, 200, 5});
  EXPECT_EQ(d.rects(), (std::vector<PixelRect>{{300, 300, 10, 10}, {0, 0, 210, 10}}));
}

} // namespace
