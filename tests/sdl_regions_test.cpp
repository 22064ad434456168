// Repainting only what changed leaves the pixels that drawing the whole frame leaves: the game
// in a window, which repaints the changed rectangles, beside an offscreen twin that draws every
// frame whole; both draw the same world each frame and their frames are compared pixel for
// pixel, with nothing tolerated.
#include "SdlGame.hpp"
#include "levelflow/GameState.hpp"

#include <string>

namespace plv {
namespace {

class Regions : public SdlGame {
public:
  void TearDown() override {
    SdlGame::TearDown();
    whole.reset();
  }

  void openBoth() {
    open();
    whole = MakeSdlBackend();
    BackendOptions o;
    o.headless = true;
    o.sizeGiven = true;
    o.width = Screen::width();
    o.height = Screen::height();
    o.drawEveryFrame = true;
    o.contentDir = contentDir;
    std::string error;
    ASSERT_TRUE(whole->open(o, error)) << error;
    World::get().onDraw = [this] {
      backend->draw();
      whole->draw();
    };
  }

  // The window's frame against the whole one; counts the frames that repainted a part only.
  void compare(const std::string &when) {
    double share = backend->repainted();
    Picture got = picture(), want = picture(whole.get());
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    long differing = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i)
      differing += got.pixels[i] != want.pixels[i];
    EXPECT_EQ(differing, 0) << when << " (repainted " << share * 100 << " % of the frame)";
    ++compared;
    partly += share > 0 && share < 1;
  }

  void play(int n, int every, const std::string &what) {
    for (int i = 1; i <= n; ++i) {
      frame();
      if (i % every == 0)
        compare(what + ", frame " + std::to_string(i));
    }
  }

  static void moveMouse(Vec2 to) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(to.x);
    e.motion.y = static_cast<Sint32>(to.y);
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Backend> whole;
  int compared = 0, partly = 0;
};

TEST_F(Regions, TheHomeSceneWithBalloonsPlanesAndADraggedGlobeLooksAsIfDrawnWhole) {
  game.prefs().setInt("seen", 1);
  openBoth();
  game.load("PlayField");
  play(240, 4, "the home scene at rest");
  GameObject *globe = game.object("Globe");
  ASSERT_NE(globe, nullptr);
  Vec2 centre = game.screenPointOf(globe);
  moveMouse(centre);
  frame();
  push(SDL_MOUSEBUTTONDOWN, centre);
  frame();
  for (int i = 1; i <= 12; ++i) {
    moveMouse(centre - Vec2{5.0f * i, 2.0f * i});
    frame();
    compare("dragging the globe, step " + std::to_string(i));
  }
  push(SDL_MOUSEBUTTONUP, centre - Vec2{60, 24});
  play(120, 3, "the globe gliding on");
  EXPECT_GT(partly, compared / 2) << "most frames repaint a part of the screen only";
}

TEST_F(Regions, ALevelsBoardTappedInOrderLooksAsIfDrawnWhole) {
  openBoth();
  game.load("Levels");
  toBoard();
  play(30, 3, "the board before the first tap");
  for (int n = GameState::current().nextNumber, last = n + 4; n < last; ++n) {
    GameObject *tile = game.object(std::to_string(n));
    ASSERT_NE(tile, nullptr) << n;
    click(game.screenPointOf(tile));
    compare("tile " + std::to_string(n) + " tapped");
    play(24, 2, "after tile " + std::to_string(n));
  }
  EXPECT_GT(partly, compared / 2) << "most frames repaint a part of the screen only";
}

} // namespace
} // namespace plv
