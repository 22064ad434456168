// Any country again: the map panel lists the countries done, in this tour or an earlier one;
// a tap plays that country's board and quiz as a replay, which keeps its best records and
// never moves the tour's saved level.
#include "levelflow/Records.hpp"
#include "platform/Format.hpp"
#include "quiz/CountryQuiz.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// The welcome panel of a player whose tour stands at `level`, with the map open.
void openMap(LevelsGame &game, int level) {
  game.prefs().setInt("level", level);
  game.load("Levels");
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("MapButton"); }));
  ASSERT_TRUE(game.tap("MapButton"));
  game.step();
  ASSERT_TRUE(game.shown("MapPanel"));
}

// From a replay's tap to its board laid out.
void toReplayBoard(LevelsGame &game, const std::string &slot) {
  ASSERT_TRUE(game.tap(slot));
  ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }));
  game.step(60);
}

// The board tapped in order and the quiz answered right, to the level card.
void winLevel(LevelsGame &game) {
  game.winBoard();
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Question"); }, 600));
  game.seconds(0.5f);
  ASSERT_TRUE(game.tap(game.find<CountryQuiz>()->rightAnswer));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("NextButton"); }, 300));
}

} // namespace

TEST(Replay, TheMapListsTheCountriesDoneInTourOrderAndSaysSoWhenThereIsNone) {
  {
    LevelsGame game;
    openMap(game, 0);
    EXPECT_TRUE(game.shown("ReplayNone"));
    EXPECT_FALSE(game.shown("Replay0"));
  }
  LevelsGame game;
  // Done in an earlier tour (40) and in this one (2), out of order in the store.
  game.prefs().setInt("stars_level_41", 2);
  game.prefs().setInt("stars_level_3", 3);
  openMap(game, 5);
  EXPECT_FALSE(game.shown("ReplayNone"));
  EXPECT_TRUE(game.shown("Replay0"));
  EXPECT_TRUE(game.shown("Replay1"));
  EXPECT_FALSE(game.shown("Replay2"));
  auto flagOf = [&](const char *slot) { return game.object(slot)->GetComponent<Image>()->sprite; };
  EXPECT_EQ(flagOf("Replay0"), game.sm()->levels->at(2).flag);
  EXPECT_EQ(flagOf("Replay1"), game.sm()->levels->at(40).flag);
}

TEST(Replay, AReplayRaisesTheCountrysRecordsAndLeavesTheSavedLevelWhereItWas) {
  LevelsGame game;
  game.prefs().setInt("stars_level_3", 2);
  game.prefs().setInt("score_level_3", 1);
  game.prefs().setInt("time_level_3", 999);
  openMap(game, 5);
  toReplayBoard(game, "Replay0");
  EXPECT_EQ(GameState::current().levelIndex, 2);
  EXPECT_EQ(game.find<LevelFlow>()->currentLevel()->name, "Country 2");
  winLevel(game);
  EXPECT_GT(game.prefs().getInt("score_level_3").value_or(0), 1);
  EXPECT_EQ(game.prefs().getInt("stars_level_3").value_or(0), 3);
  const int seconds = game.prefs().getInt("time_level_3").value_or(999);
  EXPECT_LT(seconds, 999);
  EXPECT_TRUE(game.shown("TimeNewBest"));
  EXPECT_EQ(game.object("LevelTime")->GetComponent<Text>()->text,
            MinutesSeconds(static_cast<double>(seconds)));
  EXPECT_EQ(game.prefs().getInt("level").value_or(-1), 5);
  // Next goes on with the tour where it stood.
  ASSERT_TRUE(game.tap("NextButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }));
  EXPECT_EQ(GameState::current().levelIndex, 5);
  EXPECT_FALSE(GameState::current().replaying);
}

TEST(Replay, TheLastCountryReplayedIsNoTourAndALostReplayRetriesTheSameCountry) {
  LevelsGame game;
  game.prefs().setInt("stars_level_50", 3);
  game.prefs().setInt("tours", 1);
  openMap(game, 7);
  toReplayBoard(game, "Replay0");
  // A wrong tap: the retry plays the replayed country again.
  ASSERT_TRUE(game.tap(std::to_string(GameState::current().nextNumber + 1)));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("RetryButton"); }, 300));
  ASSERT_TRUE(game.tap("RetryButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }));
  game.step(60);
  EXPECT_EQ(GameState::current().levelIndex, 49);
  winLevel(game);
  EXPECT_FALSE(game.shown("Victory"));
  EXPECT_EQ(game.prefs().getInt("tours").value_or(0), 1);
  EXPECT_EQ(game.prefs().getInt("level").value_or(-1), 7);

  // Home from a lost replay ends it too.
  game.sm()->ShowMap();
  toReplayBoard(game, "Replay0");
  game.sm()->GoHome();
  EXPECT_EQ(GameState::current().levelIndex, 7);
  EXPECT_FALSE(GameState::current().replaying);
}
