// The scene loader and the player's pause.
#include "board/MovedMark.hpp"
#include "board/NumberTile.hpp"
#include "board/PauseBudget.hpp"
#include "board/TileShuffler.hpp"
#include "levelflow/LevelFlow.hpp"
#include "levelflow/SceneLoader.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plv;

namespace {

bool has(const std::vector<std::string> &events, const std::string &line) {
  return std::find(events.begin(), events.end(), line) != events.end();
}

int countNamed(const std::string &name) {
  int n = 0;
  for (auto &o : World::get().objects())
    n += o->name == name && !o->destroyPending();
  return n;
}

// The main scene with a board laid out and waiting for its first tap.
void startBoard(Driver &game) {
  game.load("Levels");
  game.step();
  game.find<LevelFlow>()->StartPlay();
  game.seconds(5);
  ASSERT_EQ(game.tagged("Player").size(), 9u);
}

} // namespace

TEST(Pause, TheBudgetAllowsTwoPausesEachWithItsResume) {
  Driver game;
  game.load("Levels");
  game.step();
  auto *gm = game.find<PauseBudget>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->pausesLeft, 3);
  struct After {
    bool paused;
    int tries;
  };
  const After expected[] = {{true, 2}, {false, 1}, {true, 0}, {false, -1}, {false, -2}};
  for (const After &e : expected) {
    gm->TogglePause();
    SCOPED_TRACE(e.tries);
    EXPECT_EQ(gm->pausesLeft, e.tries);
    EXPECT_EQ(gm->running, !e.paused);
    EXPECT_EQ(Time::timeScale, e.paused ? 0.0f : 1.0f);
    EXPECT_EQ(GameState::current().canPlay, !e.paused);
  }
  gm->ResetBudget();
  EXPECT_EQ(gm->pausesLeft, 3);
  EXPECT_TRUE(gm->running) << "restoring the budget leaves the game running";
}

TEST(Pause, ThePauseButtonStopsTheClockAndTheTiles) {
  Driver game;
  game.prefs().setInt("tip_board", 1); // not the first board ever: its tip holds the bars
  startBoard(game);
  auto *bar = game.object("Countdown")->GetComponent<Slider>();
  ASSERT_TRUE(game.tap("PauseButton"));
  float left = bar->value();
  game.seconds(10);
  EXPECT_EQ(bar->value(), left);
  const int next = GameState::current().nextNumber;
  EXPECT_TRUE(game.tap(std::to_string(next)));
  EXPECT_EQ(GameState::current().nextNumber, next) << "a paused board takes no tap";
  ASSERT_TRUE(game.tap("PauseButton"));
  game.seconds(1);
  EXPECT_LT(bar->value(), left);
}

TEST(Pause, ResumingMakesOneTileWanderUnlessTheBoardIsLost) {
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost);
    Driver game;
    startBoard(game);
    if (lost) {
      // A wrong tap: any tile but the next number.
      GameObject *wrong = nullptr;
      for (GameObject *t : game.tagged("Player"))
        if (t->GetComponent<NumberTile>()->number != GameState::current().nextNumber)
          wrong = t;
      ASSERT_TRUE(game.tap(wrong->name));
      ASSERT_TRUE(GameState::current().levelLost);
    }
    auto *gm = game.find<PauseBudget>();
    auto *metro = game.find<TileShuffler>();
    gm->TogglePause();
    gm->TogglePause();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(GameState::current().canPlay);
    int marked = 0;
    for (GameObject *t : game.tagged("Player"))
      marked += t->GetComponent<MovedMark>() != nullptr;
    EXPECT_EQ(marked, lost ? 0 : 1);
    EXPECT_EQ(metro->IsInvoking("clearMarks"), !lost);
  }
}

// The Home button clicks as every button does; the operation adds no second click.
TEST(SceneLoader, LoadsTheNextSceneInTheBackgroundWithNoSoundOfItsOwn) {
  struct Case {
    const char *operation, *scene;
    bool audio;
    int clicks, logs;
  };
  for (const Case c : {Case{"LoadHomeScene", "PlayField", true, 0, 0},
                       Case{"LoadHomeScene", "PlayField", false, 0, 0},
                       Case{"LoadChallengeScene", "Challenge", true, 0, 0},
                       Case{"LoadChallengeScene", "Challenge", false, 0, 0}}) {
    SCOPED_TRACE(std::string(c.operation) + (c.audio ? " with audio" : " without audio"));
    Driver game;
    game.load("Levels");
    game.step();
    auto *audio = game.find<AudioManager>();
    ASSERT_NE(audio, nullptr);
    AudioSource *fx = audio->effectsPlayer.get();
    if (!c.audio) {
      Destroy(audio->gameObject());
      game.step();
    }
    game.find<SceneLoader>()->call(c.operation);
    if (c.audio) {
      EXPECT_EQ(fx->plays(), c.clicks);
    }
    EXPECT_EQ(game.logged("No Audio Manager in The Scene"), c.logs);
    EXPECT_FALSE(has(game.events(), std::string("scene ") + c.scene)) << "not at once";
    EXPECT_TRUE(game.stepUntil([&] { return World::get().sceneName() == c.scene; }, 10));
    game.step(30);
    EXPECT_EQ(game.logged("No Audio Manager in The Scene"), c.logs) << "logged once";
  }
}

TEST(SceneLoader, ReplayHidesThePanelAndStartsABoardOnlyWhenThePlayAreaWasHidden) {
  struct Case {
    const char *operation, *panel;
    bool areaShown;
    int newBoards;
  };
  for (const Case c : {Case{"ReplayFromGameOver", "GameOver", true, 0},
                       Case{"ReplayFromGameOver", "GameOver", false, 1},
                       Case{"ReplayFromWin", "Level", false, 1}}) {
    SCOPED_TRACE(std::string(c.operation) + (c.areaShown ? ", area shown" : ", area hidden"));
    Driver game;
    game.load("Levels");
    game.step();
    auto *sm = game.find<LevelFlow>();
    if (c.areaShown) {
      sm->StartPlay();
      game.step();
    }
    const int before = countNamed("GetReady");
    game.anyObject(c.panel)->SetActive(true);
    game.find<SceneLoader>()->call(c.operation);
    game.step();
    EXPECT_FALSE(game.shown(c.panel));
    EXPECT_TRUE(game.shown("PlayArea"));
    EXPECT_EQ(countNamed("GetReady") - before, c.newBoards);
  }
}
