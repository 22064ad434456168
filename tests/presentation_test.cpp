// Camera fitting and the scenes' small behaviours.
#include "presentation/CameraScaler.hpp"
#include "presentation/Dismisser.hpp"
#include "presentation/IntroSpinner.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// The width seen is 2 x half height x w / h and must stay 8.7075 units. For 720x1280 that gives
// 8.7075 / 2 x 1280 / 720 = 7.74. A taller screen gets a larger half height (9.4331 at 1080x2340),
// a wide one a smaller (2.449 at 1920x1080).
TEST(CameraScaler, KeepsTheVisibleWidthOnEveryScreen) {
  struct Case {
    int w, h;
    float half;
  };
  LevelsGame game;
  auto *scaler = World::get().create("cam")->AddComponent<CameraScaler>();
  for (auto c : {Case{720, 1280, 7.74f}, Case{1080, 1920, 7.74f}, Case{1080, 2340, 9.4331f},
                 Case{1536, 2048, 5.805f}, Case{1920, 1080, 2.449f}}) {
    Screen::setSize(c.w, c.h);
    float half = scaler->fittedHalfHeight();
    EXPECT_NEAR(half, c.half, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(2 * half * c.w / c.h, 8.7075f, 1e-3);
  }
}

TEST(CameraScaler, FollowsAScreenChangeWithinOneStep) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  // The size changes after the scene has already fitted its camera, so a fit done only at the
  // start would fail. The expected value is the one from the table above.
  Screen::setSize(1080, 2340);
  game.step(2);
  EXPECT_NEAR(Camera::main()->orthographicSize, 9.4331f, 1e-3);
}

TEST(IntroSpinner, FillsInFiveSecondsOfScaledTimeAndTurnsClockwise) {
  LevelsGame game;
  game.load("Levels");
  game.step(); // the scene's start sets the time scale to 1
  Time::timeScale = 0;
  // Twice the time the bar needs, so an animation on unscaled time would have finished.
  game.seconds(10);
  EXPECT_TRUE(game.shown("IntroPanel")) << "nothing moves at time scale 0";
  Time::timeScale = 1;
  // One frame already ran at scale 1 after the load, so this makes 2.5 s in all, half of the five.
  game.seconds(2.5f - 1.0f / 60);
  auto *spin = game.object("Spinner");
  EXPECT_NEAR(spin->GetComponent<IntroSpinner>()->bar->fillAmount(), 0.5f, 0.01f);
  // Clockwise is a falling z angle, and the angle reads from 0 to 360. At 23 degrees a second, 2.5
  // s turn it by 57.5, which reads as 302.5.
  EXPECT_NEAR(spin->transform.localEulerAngles().z, 360 - 23 * 2.5f, 0.5f);
  // 5.05 s in all, just past the end of the filling.
  game.seconds(2.55f);
  EXPECT_FALSE(game.shown("IntroPanel"));
  EXPECT_TRUE(game.shown("WelcomePanel"));
}

TEST(PauseSign, ShowsWhileThePlayerHasPaused) {
  LevelsGame game;
  game.toBoard();
  EXPECT_FALSE(game.shown("PausedSign"));
  game.tap("PauseButton");
  game.step();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(game.shown("PausedSign"));
  // The same button resumes the game, and the sign must go with it.
  game.tap("PauseButton");
  game.step();
  EXPECT_FALSE(game.shown("PausedSign"));
}

// Each target and action as the scene calls it, by the operation's name.
TEST(SmallBehaviours, TheDismisserHidesOrDestroysItsObjectOrItsParent) {
  using T = Dismisser::Target;
  using A = Dismisser::Action;
  struct Case {
    T target;
    A action;
    bool parentShown, childShown; // after the call
    bool parentGone, childGone;   // after the frame
  };
  // The flags are each object's own: hiding the parent leaves the child's flag set. Destroying
  // changes no flag at the call and removes the object only with the frame, and a destroyed parent
  // takes its child along.
  const Case cases[] = {{T::Self, A::Hide, true, false, false, false},
                        {T::Parent, A::Hide, false, true, false, false},
                        {T::Self, A::Destroy, true, true, false, true},
                        {T::Parent, A::Destroy, true, true, true, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.target) * 2 + static_cast<int>(c.action));
    LevelsGame game;
    game.load("Levels");
    game.step();
    GameObject *parent = World::get().create("parent");
    GameObject *child = World::get().create("child", parent);
    auto *d = child->AddComponent<Dismisser>();
    d->target = c.target;
    d->action = c.action;
    ASSERT_TRUE(d->call("Dismiss"));
    EXPECT_EQ(parent->activeSelf(), c.parentShown);
    EXPECT_EQ(child->activeSelf(), c.childShown);
    game.step();
    // Looked up by name because the pointers from before the frame may now refer to destroyed
    // objects.
    EXPECT_EQ(game.anyObject("parent") == nullptr, c.parentGone);
    EXPECT_EQ(game.anyObject("child") == nullptr, c.childGone);
  }
  // With no parent, a parent target is left alone.
  LevelsGame game;
  GameObject *alone = World::get().create("alone");
  auto *d = alone->AddComponent<Dismisser>();
  d->target = T::Parent;
  d->Dismiss();
  EXPECT_TRUE(alone->activeSelf());
}

} // namespace
