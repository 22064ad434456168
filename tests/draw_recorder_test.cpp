// A frame that draws just what the last one drew is held back; anything that differs, a
// texture's pixels replaced or a texture made is drawn, and releases wait for the draws.
#include "platform/draw/DrawRecorder.hpp"

#include <gtest/gtest.h>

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

} // namespace
