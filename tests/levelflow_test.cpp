// The main scene's controller: saved progress, the state machine and its panels.
#include "board/PauseBudget.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// The panels that must stay hidden while the intro is up; IntroPanel is missing because it is the
// one showing. The strings are object names in the scene and must match its spelling exactly.
const std::vector<std::string> kPanels = {"ProgressBar",  "Quizz",   "GameOver",  "Level",
                                          "Backdrop",     "Victory", "skipLevel", "QuitPanel",
                                          "WelcomePanel", "MapPanel"};

TEST(SavedProgress, TheStoredLevelIsReadBackClampedIntoTheCatalogue) {
  struct Case {
    int stored;
    bool present;
    int counter;
  };
  // Valid indices run from 0 to 49, so 9999 becomes 49 and -5 becomes 0. With nothing stored the
  // game starts at 0.
  for (auto c : {Case{0, false, 0}, Case{48, true, 48}, Case{9999, true, 49}, Case{-5, true, 0}}) {
    LevelsGame game;
    if (c.present)
      game.prefs().setInt("level", c.stored);
    game.load("Levels");
    EXPECT_EQ(GameState::current().levelIndex, c.counter) << c.stored;
    EXPECT_NE(game.sm()->currentLevel(), nullptr);
  }
}

TEST(SavedProgress, SkipLevelStopsAtTheLastLevelAndStoresNothing) {
  LevelsGame game;
  game.prefs().setInt("level", 49);
  game.load("Levels");
  game.sm()->SkipLevel();
  EXPECT_EQ(GameState::current().levelIndex, 49);
  // A different value is stored under the running game: if SkipLevel wrote its index, 12 would
  // turn into 49. The index staying at 49 also shows that the preference is not read again.
  game.prefs().setInt("level", 12);
  game.sm()->SkipLevel();
  EXPECT_EQ(GameState::current().levelIndex, 49);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
}

TEST(StateMachine, SceneStartShowsTheIntroThenTheWelcomePanel) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  EXPECT_EQ(game.states(), (std::vector<std::string>{"intro", "none"}));
  EXPECT_TRUE(game.shown("IntroPanel"));
  for (auto &p : kPanels)
    EXPECT_FALSE(game.shown(p)) << p;
  // Just past the five seconds of the bar, so the change to the welcome panel has happened.
  game.seconds(5.05f); // the intro bar fills in 5 s
  EXPECT_FALSE(game.shown("IntroPanel"));
  EXPECT_TRUE(game.shown("WelcomePanel"));
}

TEST(StateMachine, EachStateShowsItsPanelOneSecondLater) {
  struct Case {
    LevelPhase state;
    const char *panel;
  };
  for (auto c : {Case{LevelPhase::GameOver, "GameOver"}, Case{LevelPhase::LevelComplete, "Level"},
                 Case{LevelPhase::Quiz, "QuizTime"}}) {
    LevelsGame game;
    game.toBoard();
    // SwitchState takes no argument: it acts on the phase found in GameState, so the phase has to
    // be set first.
    GameState::current().phase = c.state;
    game.sm()->SwitchState();
    EXPECT_TRUE(game.shown("Clouds"));
    // Checked on both sides of the one-second delay: hidden at 0.95 s, shown at 1.05 s. The
    // clouds, by contrast, appear at once.
    game.seconds(0.95f);
    EXPECT_FALSE(game.shown(c.panel)) << c.panel;
    game.seconds(0.1f);
    EXPECT_TRUE(game.shown(c.panel)) << c.panel;
    EXPECT_TRUE(game.tagged("Player").empty()) << "the tiles are cleared";
  }
}

TEST(StateMachine, CountryAndMapChangeNoPanel) {
  for (auto s : {LevelPhase::Country, LevelPhase::Map}) {
    LevelsGame game;
    game.toBoard();
    GameState::current().phase = s;
    game.sm()->SwitchState();
    // Twice the delay of the other states, so a panel change that was merely pending would have
    // shown by now. The nine tiles of the 3 x 3 board must still be there.
    game.seconds(2);
    EXPECT_TRUE(game.shown("ProgressBar"));
    EXPECT_EQ(game.tagged("Player").size(), 9u);
  }
}

TEST(StateMachine, LevelCompleteAdvancesAndStoresTheLevel) {
  struct Case {
    int from;
    int stored;
    bool final;
    int clouds;
  };
  // Finishing index 0 stores 1 and finishing 48 stores 49, but finishing 49 wraps round to 0, so
  // the tour begins again at the next start.
  for (auto c : {Case{0, 1, false, 2}, Case{48, 49, false, 2}, Case{49, 0, true, 1}}) {
    LevelsGame game;
    game.prefs().setInt("level", c.from);
    game.toBoard();
    int cloudsBefore = 0;
    GameState::current().phase = LevelPhase::LevelComplete;
    game.sm()->SwitchState();
    cloudsBefore += game.shown("Clouds");
    // Hidden by hand so that seeing the clouds after the delay means they were shown a second
    // time. An ordinary level counts 1 + 1 = 2; the fiftieth counts 1 + 0 = 1.
    game.anyObject("Clouds")->SetActive(false);
    game.seconds(1.02f);
    EXPECT_EQ(cloudsBefore + game.shown("Clouds"), c.clouds) << c.from;
    // The fiftieth country has its result card too, with the way on to Victory.
    EXPECT_TRUE(game.shown("Level"));
    EXPECT_EQ(game.shown("NextButton"), !c.final);
    EXPECT_EQ(game.shown("TourEndButton"), c.final);
    EXPECT_FALSE(game.shown("Victory"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), c.stored);
    EXPECT_EQ(GameState::current().levelIndex, c.stored);
  }
}

// The fiftieth country's result card, then the end of the tour, which waits on its card until
// the player presses on to the challenge.
TEST(StateMachine, TheFiftiethLevelShowsItsCardThenTheVictoryCardThenItsButtonOpensTheChallenge) {
  LevelsGame game;
  game.prefs().setInt("level", 49);
  game.toBoard();
  GameState::current().phase = LevelPhase::LevelComplete;
  game.sm()->SwitchState();
  // Far longer than any delay used in these tests, to show that the card does not move on to
  // Victory by itself.
  game.seconds(10);
  EXPECT_EQ(World::get().sceneName(), "Levels");
  EXPECT_TRUE(game.shown("Level"));
  EXPECT_FALSE(game.shown("Victory"));
  ASSERT_TRUE(game.tap("TourEndButton"));
  game.seconds(1);
  EXPECT_FALSE(game.shown("Level"));
  EXPECT_TRUE(game.shown("Victory"));
  ASSERT_TRUE(game.tap("ChallengeButton"));
  game.step(3);
  EXPECT_EQ(World::get().sceneName(), "Challenge");
}

TEST(StateMachine, ARewardedSkipClampsStoresAndStartsTheNextBoard) {
  LevelsGame game;
  game.prefs().setInt("level", 49);
  game.toBoard();
  // Both scores and the panel get values that the switch has to undo; left at their defaults, the
  // checks below could pass without anything happening.
  GameState::current().score = GameState::current().bestScore = 17;
  game.anyObject("skipLevel")->SetActive(true);
  // 49 + 3 = 52 lies past the end and must be brought back to 49. Unlike SkipLevel(), this path
  // also stores the level.
  GameState::current().levelIndex += 3;
  GameState::current().phase = LevelPhase::SkipLevel;
  game.sm()->SwitchState();
  EXPECT_EQ(GameState::current().levelIndex, 49);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 49);
  EXPECT_FALSE(game.shown("skipLevel"));
  EXPECT_EQ(GameState::current().score, 0);
  EXPECT_EQ(GameState::current().bestScore, 0);
  EXPECT_NE(game.object("GetReady"), nullptr) << "a new board is on its way";
  // Long enough for the get-ready countdown to finish and the board to start, which is recorded as
  // "Default".
  game.seconds(4.6f);
  EXPECT_EQ(game.states().back(), "Default");
}

// The quit panel stops game time, so the delayed panel waits with it: three seconds at time scale
// 0 bring nothing. Closing the panel lets the delay run on, and since almost none of it had
// passed, it still needs about a full second.
TEST(StateMachine, TheBackKeyFreezesAPendingStepUntilTheQuitPanelCloses) {
  LevelsGame game;
  game.toBoard();
  GameState::current().phase = LevelPhase::GameOver;
  game.sm()->SwitchState();
  game.key(KeyCode::Escape);
  EXPECT_TRUE(game.shown("QuitPanel"));
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_FALSE(GameState::current().canPlay);
  game.seconds(3);
  EXPECT_FALSE(game.shown("GameOver"));
  game.key(KeyCode::Escape); // on the card the back key means No
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(GameState::current().canPlay);
  game.seconds(1.05f);
  EXPECT_TRUE(game.shown("GameOver"));
}

TEST(StateMachine, QuittingFromThePanelEndsTheRun) {
  LevelsGame game;
  game.load("Levels");
  game.key(KeyCode::Escape);
  game.tap("Yes");
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_FALSE(game.shown("QuitPanel"));
}

TEST(StateMachine, MapAndHomeButtonsLeaveTheBoard) {
  LevelsGame game;
  game.toBoard();
  game.sm()->ShowMap();
  EXPECT_TRUE(game.shown("MapPanel"));
  EXPECT_TRUE(game.tagged("Player").empty());
  // Showing the map goes through the "hideall" state, which is why the tiles are gone as well.
  EXPECT_EQ(game.states().back(), "hideall");
  game.tap("PlayButton"); // a new board request hides the map again
  EXPECT_FALSE(game.shown("MapPanel"));
  game.sm()->GoHome();
  EXPECT_FALSE(game.shown("PlayArea"));
  EXPECT_TRUE(game.shown("WelcomePanel"));
  game.tap("StartButton");
  EXPECT_TRUE(game.shown("PlayArea"));
  EXPECT_NE(game.object("GetReady"), nullptr);
}

TEST(StateMachine, TheScoreIsResetAtBoardStartButTheBestIsKept) {
  LevelsGame game;
  game.toBoard();
  game.tap("1");
  int best = GameState::current().bestScore;
  // Without a best score above zero, the comparison at the end would hold even if the best had
  // been wiped.
  ASSERT_GT(best, 0);
  game.sm()->GoHome();
  game.tap("StartButton");
  // The score is checked only after the countdown, because it is the start of the board that
  // resets it. A rewarded skip, in contrast, clears the best score too.
  game.seconds(4.6f);
  EXPECT_EQ(GameState::current().score, 0);
  EXPECT_EQ(GameState::current().bestScore, best);
}

// Buttons are tied to their operations by name, which the compiler cannot check. Renaming an
// object or an operation would leave a dead button, and this walk through the three scenes finds
// it.
TEST(Scenes, EveryButtonReachesAnOperation) {
  for (const char *scene : {"Levels", "PlayField", "Challenge"}) {
    LevelsGame game;
    game.load(scene);
    for (auto &o : World::get().objects())
      if (auto *b = o->GetComponent<Button>())
        for (auto &binding : b->onClick) {
          GameObject *target = nullptr;
          // Looks the target up by object name; if two objects share it, the later one is the one
          // tested.
          for (auto &t : World::get().objects())
            if (t->name == binding.target)
              target = t.get();
          ASSERT_NE(target, nullptr) << scene << ": " << o->name << " -> " << binding.target;
          bool found = false;
          // An object can carry several components, so it is enough that one Behaviour among them
          // exposes the operation. The cast skips components of other kinds.
          for (auto &c : target->components())
            if (auto *beh = dynamic_cast<Behaviour *>(c.get()))
              found = found || beh->exposes(binding.operation);
          EXPECT_TRUE(found) << scene << ": " << o->name << " -> " << binding.target << "."
                             << binding.operation;
        }
  }
}

} // namespace
