// Progress you can see: each board is timed from its start to its last tap, pauses left out;
// the country keeps its best time, and the level card shows the time beside the score, with
// "New best!" when it beat the best kept before.
#include "levelflow/Records.hpp"
#include "platform/Format.hpp"
#include "quiz/CountryQuiz.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;
using fixture::LevelsGame;

namespace {

// The board tapped in order, `gap` seconds apart, and the quiz answered right.
void winLevel(LevelsGame &game, float gap) {
  int last = GameState::current().nextNumber + static_cast<int>(game.tagged("Player").size());
  for (int n = GameState::current().nextNumber; n < last; ++n) {
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    if (n + 1 < last)
      game.seconds(gap);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Question"); }, 600));
  game.seconds(0.5f);
  ASSERT_TRUE(game.tap(game.find<CountryQuiz>()->rightAnswer));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("NextButton"); }, 300));
}

std::string shownTime(LevelsGame &game) {
  return game.object("LevelTime")->GetComponent<Text>()->text;
}

} // namespace

TEST(LevelTime, TheBoardIsTimedFromItsStartToItsLastTapAndTheBestIsKept) {
  struct Case {
    int stored; // 0: none yet
    float gap;  // seconds between two taps: eight gaps on a 3 x 3 board
    int seconds;
    bool newBest;
  };
  for (Case c : {Case{0, 1.0f, 9, false}, Case{20, 1.0f, 9, true}, Case{5, 1.0f, 9, false},
                 Case{9, 1.0f, 9, false}}) {
    SCOPED_TRACE(c.stored);
    LevelsGame game;
    if (c.stored)
      game.prefs().setInt("time_level_1", c.stored);
    game.toBoard(); // a second of the board gone before the first tap
    winLevel(game, c.gap);
    EXPECT_EQ(shownTime(game), MinutesSeconds(c.seconds));
    EXPECT_EQ(game.shown("TimeNewBest"), c.newBest);
    const int kept = c.stored && c.stored < c.seconds ? c.stored : c.seconds;
    EXPECT_EQ(game.prefs().getInt("time_level_1").value_or(0), kept);
    EXPECT_EQ(Records::country("level_1").bestSeconds.value_or(0), kept);
  }
}

TEST(LevelTime, APauseIsNotCounted) {
  LevelsGame game;
  game.toBoard();
  ASSERT_TRUE(game.tap("PauseButton"));
  game.seconds(30);
  ASSERT_TRUE(game.tap("PauseButton"));
  winLevel(game, 0.5f);
  EXPECT_EQ(shownTime(game), MinutesSeconds(5)); // 1 s before the first tap, eight gaps
}

TEST(LevelTime, AStoredTimeThatIsNoTimeIsLeftOutAndTheNextOneReplacesIt) {
  for (long long bad : {0LL, -4LL, 100000LL}) {
    SCOPED_TRACE(bad);
    LevelsGame game;
    game.prefs().setInt("time_level_1", bad);
    EXPECT_FALSE(Records::country("level_1").bestSeconds);
    game.toBoard();
    winLevel(game, 0.5f);
    EXPECT_FALSE(game.shown("TimeNewBest"));
    EXPECT_EQ(game.prefs().getInt("time_level_1").value_or(0), 5);
  }
}
