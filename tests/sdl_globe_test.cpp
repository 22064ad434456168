// The home's globe dragged by the mouse in a window: while it turns fast it is shaded in the
// Moving detail; the frame it comes to rest, the window shows the disc a game opened then
// draws of that same world, pixel for pixel. With reduced motion nothing else on the home moves and
// the globe stops where the finger leaves it.
#include "SdlGame.hpp"
#include "services/Comfort.hpp"

#include <string>

namespace plv {
namespace {

class GlobeDragged : public SdlGame {
public:
  void TearDown() override {
    SdlGame::TearDown();
    fresh.reset();
  }
  // The frame a game opened now draws of the world as it stands: the globe shaded at rest.
  Picture drawnAfresh() {
    fresh = MakeSdlBackend();
    BackendOptions o;
    o.headless = true;
    o.sizeGiven = true;
    o.width = Screen::width();
    o.height = Screen::height();
    o.contentDir = contentDir;
    o.paintWithinBudget = false;
    std::string error;
    EXPECT_TRUE(fresh->open(o, error)) << error;
    return picture(fresh.get());
  }
  void move(Vec2 to) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(to.x);
    e.motion.y = static_cast<Sint32>(to.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // Presses on the globe, drags it some way and lets go; true when the frame it comes to rest
  // is the one a game opened then draws.
  void dragAndLetGo(int w, int h) {
    game.prefs().setInt("seen", 1);
    game.prefs().setInt("reduceMotion", 1);
    open(false, w, h, true);
    game.load("PlayField");
    frames(5);
    GameObject *globe = game.object("Globe");
    ASSERT_NE(globe, nullptr);
    // The window's point of the globe's middle: the frame stands in the middle of the window.
    const Vec2 inFrame = game.screenPointOf(globe);
    const Vec2 centre = inFrame + Vec2{(w - Screen::width()) * 0.5f, (h - Screen::height()) * 0.5f};
    move(centre);
    frame();
    push(SDL_MOUSEBUTTONDOWN, centre);
    frame();
    for (int i = 1; i <= 12; ++i) {
      move(centre + Vec2{-14.0f * i, 4.0f * i});
      frame();
    }
    Quat dragged = globe->transform.rotation();
    push(SDL_MOUSEBUTTONUP, centre + Vec2{-168, 48});
    frames(3);
    EXPECT_FALSE(globe->transform.rotation() == dragged) << "the globe was let go turned";
    // The disc's pixels (the demonstration board beside it plays on; the flags and the rays
    // of a game just opened may be at another stage of their pictures).
    float radius = 0.5f * 3.4f * Screen::height() / (2 * Camera::main()->orthographicSize);
    const Vec2 pin = game.screenPointOf(game.object("Pin"));
    Picture shown = picture(), atRest = drawnAfresh();
    ASSERT_EQ(shown.pixels.size(), atRest.pixels.size());
    long differing = 0, all = 0;
    for (int y = 0; y < shown.h; ++y)
      for (int x = 0; x < shown.w; ++x) {
        float dx = x + 0.5f - inFrame.x, dy = y + 0.5f - inFrame.y;
        if (dx * dx + dy * dy > (radius - 2) * (radius - 2)) // the rim lets the rays through
          continue;
        Vec2 fromPin = Vec2{x + 0.5f, y + 0.5f} - pin;
        if (fromPin.length() < 0.06f * radius) // the pin on it is no part of the map's shading
          continue;
        ++all;
        size_t i = static_cast<size_t>(y) * shown.w + x;
        differing += shown.pixels[i] != atRest.pixels[i];
      }
    EXPECT_GT(all, 10000);
    EXPECT_EQ(differing, 0) << "of the disc's " << all << " pixels";
  }
  std::unique_ptr<Backend> fresh;
};

TEST_F(GlobeDragged, OnAPhoneAtRestAfterADragTheGlobeIsDrawnAsAtRest) { dragAndLetGo(405, 720); }

TEST_F(GlobeDragged, InALandscapeWindowAtRestAfterADragTheGlobeIsDrawnAsAtRest) {
  dragAndLetGo(1920, 1080);
}

} // namespace
} // namespace plv
