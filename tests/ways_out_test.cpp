// Every way out of a screen: the back key closes the topmost panel before it asks to quit,
// the quit card never leaves the game frozen, and a browser's Yes goes home.
#include "platform/Application.hpp"
#include "services/AdvertManager.hpp"
#include "state/GameState.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// A tap at the button's centre would press it.
bool reachable(const std::string &name) {
  // The panel tests ask this about the button that opened a panel: false while the panel covers
  // it, true again once the panel has closed.
  for (const PressableControl &c : PressableControls())
    if (c.object->name == name)
      return true;
  return false;
}

float countdownValue(LevelsGame &game) {
  return game.object("Countdown")->GetComponent<Slider>()->value();
}

TEST(WaysOut, NoAfterAVideoClosedBehindTheCardLetsTheBoardRunAgain) {
  LevelsGame game;
  game.toBoard();
  // The advert callbacks are called by hand to fix the order: video opens, card rises, video
  // closes behind it. Closing the video must not restart time while the card is still up.
  AdvertManager::Instance()->HandleRewardBasedVideoOpened();
  game.key(KeyCode::Escape);
  ASSERT_TRUE(game.shown("QuitPanel"));
  AdvertManager::Instance()->HandleRewardBasedVideoClosed();
  EXPECT_EQ(Time::timeScale, 0) << "the card still holds the game";
  ASSERT_TRUE(game.tap("No"));
  EXPECT_EQ(Time::timeScale, 1);
  // Read after No, so the drop measured below belongs to the second that follows.
  float before = countdownValue(game);
  game.seconds(1);
  EXPECT_LT(countdownValue(game), before) << "the board's clock runs again";
}

TEST(WaysOut, NoOnAPausedBoardLeavesItPausedAndTheVeilUp) {
  LevelsGame game;
  game.toBoard();
  ASSERT_TRUE(game.tap("PauseButton"));
  game.key(KeyCode::Escape);
  ASSERT_TRUE(game.tap("No"));
  // No has to bring back the state the card found, here a paused board, rather than always setting
  // the time scale to 1.
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_FALSE(GameState::current().canPlay);
  EXPECT_TRUE(game.shown("PauseVeil"));
  // Pressing the same button again resumes the game, which shows the pause outlived the card
  // intact.
  ASSERT_TRUE(game.tap("PauseButton"));
  EXPECT_EQ(Time::timeScale, 1);
}

TEST(WaysOut, InABrowserYesGoesToTheHomeSceneRunning) {
  // PlayField is itself the home scene, so there the scene name alone proves little; the closed
  // card and the running time scale carry the check.
  for (const char *scene : {"Levels", "Challenge", "PlayField"}) {
    LevelsGame game;
    game.prefs().setInt("seen", 1);
    // With canQuit false, Yes must lead home and leave no quit request behind.
    Application::canQuit = false;
    game.load(scene);
    game.seconds(6);
    game.key(KeyCode::Escape);
    ASSERT_TRUE(game.shown("QuitPanel")) << scene;
    ASSERT_TRUE(game.tap("Yes")) << scene;
    game.step(3);
    EXPECT_FALSE(Application::quitRequested()) << scene;
    EXPECT_EQ(World::get().sceneName(), "PlayField") << scene;
    EXPECT_FALSE(game.shown("QuitPanel")) << scene;
    EXPECT_EQ(Time::timeScale, 1) << scene;
    game.seconds(2);
    EXPECT_TRUE(game.shown("PlayButton")) << scene << ": the home menu can be used";
  }
}

TEST(WaysOut, TheBackKeyClosesTheTopmostPanelThenAsks) {
  struct Case {
    const char *scene, *opener, *panel;
  };
  for (Case c : {Case{"PlayField", "SettingsButton", "HomeSettings"},
                 Case{"PlayField", "MoreButton", "AboutPanel"},
                 Case{"PlayField", "LeaderBoardButton", "RecordsPanel"},
                 Case{"Levels", "MapButton", "MapPanel"}}) {
    LevelsGame game;
    game.prefs().setInt("seen", 1);
    game.load(c.scene);
    // The opener may not be on screen straight after loading, so the test steps until it is, up to
    // a limit of 900.
    ASSERT_TRUE(game.stepUntil([&] { return game.shown(c.opener); }, 900)) << c.opener;
    game.seconds(1);
    ASSERT_TRUE(game.tap(c.opener)) << c.opener;
    game.seconds(1);
    ASSERT_TRUE(game.shown(c.panel)) << c.panel;
    // Without this check, finding the opener reachable after Escape would not prove that the panel
    // had closed.
    ASSERT_FALSE(reachable(c.opener)) << c.panel << " covers the menu";
    game.key(KeyCode::Escape);
    game.seconds(1);
    EXPECT_TRUE(reachable(c.opener)) << c.panel << " closed";
    // One press of the key does one thing: the press that closes the panel must not raise the card
    // as well.
    EXPECT_FALSE(game.shown("QuitPanel")) << c.panel;
    game.key(KeyCode::Escape);
    EXPECT_TRUE(game.shown("QuitPanel")) << c.panel << ": with none open, it asks";
    game.key(KeyCode::Escape);
    EXPECT_FALSE(game.shown("QuitPanel")) << c.panel << ": on the card it means No";
    EXPECT_FALSE(Application::quitRequested());
  }
}

} // namespace

namespace {

TEST(WaysOut, ADeviceHeldSidewaysGetsACardInItsLanguageAndTheGameWaitsUnderIt) {
  LevelsGame game;
  game.language("fr");
  game.toBoard();
  Screen::sideways = true;
  // The game notices the changed flag while stepping, so a step follows each change before
  // anything is checked.
  game.step();
  ASSERT_TRUE(game.shown("SidewaysCard"));
  EXPECT_EQ(game.object("SidewaysCard")->child("Title")->GetComponent<Text>()->text,
            "Tourne ton téléphone");
  EXPECT_EQ(Time::timeScale, 0);
  float before = countdownValue(game);
  game.seconds(3);
  // Exact equality is meant: three seconds under the card must not move the countdown at all.
  EXPECT_EQ(countdownValue(game), before);
  const int next = GameState::current().nextNumber;
  // Board buttons are named by their number, so with nextNumber at 1 this taps "1". The result of
  // tap is ignored because the counter, copied beforehand, shows whether the board took it.
  game.tap(std::to_string(next));
  EXPECT_EQ(GameState::current().nextNumber, next) << "no tap reaches the board";
  // The quit card asked and answered meanwhile leaves the game waiting still.
  game.key(KeyCode::Escape);
  game.key(KeyCode::Escape);
  // Two things held the game here, and answering No releases only the quit card's hold.
  EXPECT_EQ(Time::timeScale, 0);
  Screen::sideways = false;
  game.step();
  EXPECT_FALSE(game.shown("SidewaysCard"));
  EXPECT_EQ(Time::timeScale, 1);
  game.seconds(1);
  // The value stood still under the card, so the earlier reading still serves, and any drop comes
  // from the second just played.
  EXPECT_LT(countdownValue(game), before);
}

} // namespace
