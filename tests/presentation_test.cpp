// Camera fitting and the scenes' small behaviours.
#include "presentation/CameraScaler.hpp"
#include "presentation/ClockReset.hpp"
#include "presentation/FaceParent.hpp"
#include "presentation/IntroSpinner.hpp"
#include "presentation/ParentAndSelfHider.hpp"
#include "presentation/ParentHider.hpp"
#include "presentation/PressTint.hpp"
#include "presentation/RevealWithSound.hpp"
#include "presentation/SelfDestroyer.hpp"
#include "services/AudioManager.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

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
  Screen::setSize(1080, 2340);
  game.step(2);
  EXPECT_NEAR(Camera::main()->orthographicSize, 9.4331f, 1e-3);
}

TEST(IntroSpinner, FillsInFiveSecondsOfScaledTimeAndTurnsClockwise) {
  LevelsGame game;
  game.load("Levels");
  game.step(); // the scene's start sets the time scale to 1
  Time::timeScale = 0;
  game.seconds(10);
  EXPECT_TRUE(game.shown("IntroPanel")) << "nothing moves at time scale 0";
  Time::timeScale = 1;
  game.seconds(2.5f - 1.0f / 60);
  auto *spin = game.object("Spinner");
  EXPECT_NEAR(spin->GetComponent<IntroSpinner>()->bar->fillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(spin->transform.localEulerAngles().z, 360 - 23 * 2.5f, 0.5f);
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
  game.tap("PauseButton");
  game.step();
  EXPECT_FALSE(game.shown("PausedSign"));
}

TEST(SmallBehaviours, HideDestroyTintAndReveal) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto make = [](const char *name, GameObject *parent) {
    return World::get().create(name, parent);
  };
  GameObject *parent = make("parent", nullptr);
  GameObject *child = make("child", parent);
  child->AddComponent<ParentAndSelfHider>()->HideParentAndSelf();
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_FALSE(child->activeSelf());

  GameObject *p2 = make("p2", nullptr);
  GameObject *c2 = make("c2", p2);
  c2->AddComponent<ParentHider>()->HideParent();
  EXPECT_FALSE(p2->activeSelf());
  EXPECT_TRUE(c2->activeSelf());

  GameObject *gone = make("gone", nullptr);
  gone->AddComponent<SelfDestroyer>()->DestroySelf();
  game.step();
  EXPECT_EQ(game.anyObject("gone"), nullptr);

  GameObject *tinted = make("tinted", nullptr);
  auto *mesh = tinted->AddComponent<MeshRenderer>();
  auto *tint = tinted->AddComponent<PressTint>();
  tint->OnMouseDown();
  EXPECT_EQ(mesh->material.color, Color::Red());
  tint->OnMouseUp();
  EXPECT_EQ(mesh->material.color, Color::Black());

  Time::timeScale = 0;
  make("clock", nullptr)->AddComponent<ClockReset>()->ResetClock();
  EXPECT_EQ(Time::timeScale, 1);
}

TEST(SmallBehaviours, ARevealPlaysItsSoundEachTimeItIsShown) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  World::get().beginBuild();
  GameObject *target = World::get().create("target");
  target->SetActive(false);
  GameObject *light = World::get().create("light");
  light->AddComponent<RevealWithSound>()->target = target;
  light->SetActive(false);
  World::get().endBuild();
  int before = AudioManager::Instance()->fx->plays();
  for (int i = 0; i < 2; ++i) {
    light->SetActive(true);
    light->SetActive(false);
  }
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(AudioManager::Instance()->fx->plays(), before + 2);
}

TEST(SmallBehaviours, FaceTheParent) {
  LevelsGame game;
  GameObject *parent = World::get().create("parent");
  parent->transform.localPosition = {0, 0, 5};
  GameObject *child = World::get().create("child", parent);
  child->transform.setPosition({0, 0, 0});
  child->AddComponent<FaceParent>();
  game.step();
  Vec3 forward = child->transform.rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR(forward.z, 1, 1e-5);
}

} // namespace
