// The way in for a new player: each tip shows on the first board, quiz and challenge only,
// and the about screen brings them back; and the Levels scene with reduced motion.
#include "challenge/ChallengeBoard.hpp"
#include "quiz/CountryQuiz.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plv;

namespace {

// Wins the board on screen and answers its quiz right, to the level card.
void winLevel(fixture::LevelsGame &game, bool tipShown) {
  game.winBoard();
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Quizz"); }, 600));
  EXPECT_EQ(game.shown("QuizTip"), tipShown);
  game.seconds(1);
  ASSERT_TRUE(game.tap(game.find<CountryQuiz>()->rightAnswer));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("NextButton"); }, 300));
}

} // namespace

TEST(Tips, TheHandPointsAtTheFirstNumberUntilItIsTappedOnTheFirstBoardOnly) {
  fixture::LevelsGame game;
  game.prefs().setInt("tip_board", 0); // the first board ever
  game.toBoard();
  ASSERT_TRUE(game.shown("TipHand"));
  EXPECT_TRUE(game.shown("BoardTip"));
  // Under the number due, the fingertip on its tile.
  GameObject *one = game.object(std::to_string(GameState::current().nextNumber));
  Vec3 hand = game.object("TipHand")->transform.position();
  Vec3 tile = one->transform.position();
  EXPECT_NEAR(hand.x, tile.x, 0.5f);
  EXPECT_LT(hand.y, tile.y);
  // The fingertip on the tile's lower half, clear of the number: half a tile is half the
  // nearest distance between two tiles.
  float half = 1e9f;
  for (GameObject *t : game.tagged("Player"))
    if (t != one)
      half = std::min(half, 0.5f * (t->transform.position() - tile).length());
  float fingertip = hand.y + 0.45f * game.object("TipHand")->transform.localScale.y;
  EXPECT_LT(fingertip, tile.y - 0.2f * half);
  EXPECT_GT(fingertip, tile.y - half);
  // Waiting does not end it, and the bars wait with it; a tap on the number does.
  auto bar = [&](const char *name) { return game.object(name)->GetComponent<Slider>()->value(); };
  float countdown = bar("Countdown"), perTap = bar("AgainsstTime");
  game.seconds(2);
  EXPECT_TRUE(game.shown("TipHand"));
  EXPECT_EQ(bar("Countdown"), countdown);
  EXPECT_EQ(bar("AgainsstTime"), perTap);
  ASSERT_TRUE(game.tap(one->name));
  game.step();
  EXPECT_FALSE(game.shown("TipHand"));
  EXPECT_FALSE(game.shown("BoardTip"));
  EXPECT_EQ(*game.prefs().getInt("tip_board"), 1);
  game.seconds(0.35f);
  EXPECT_LT(bar("Countdown"), countdown) << "the bars run from the first tap";

  winLevel(game, true);
  ASSERT_TRUE(game.tap("NextButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }, 600));
  game.step(60);
  EXPECT_FALSE(game.shown("TipHand")) << "the second board has no hand";
  winLevel(game, false);

  // A new visit of the scene reads what was stored.
  SceneManager::LoadScene("Levels");
  game.step();
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }, 600));
  game.step(60);
  EXPECT_FALSE(game.shown("TipHand"));
}

TEST(Tips, TheChallengeTipShowsOnTheFirstChallengeForAMomentThenNeverAgain) {
  Driver game;
  game.load("Challenge");
  game.step();
  EXPECT_TRUE(game.shown("ChallengeTip"));
  game.seconds(4);
  EXPECT_TRUE(game.shown("ChallengeTip"));
  game.seconds(4.1f);
  EXPECT_FALSE(game.shown("ChallengeTip"));
  EXPECT_EQ(*game.prefs().getInt("tip_challenge"), 1);
  SceneManager::LoadScene("Challenge");
  game.step(2);
  EXPECT_FALSE(game.shown("ChallengeTip"));
}

TEST(Tips, TheChallengeClockWaitsWhileItsTipExplainsUntilTheFirstTouch) {
  Driver game;
  game.load("Challenge");
  game.step();
  ASSERT_TRUE(game.shown("ChallengeTip"));
  game.seconds(3);
  EXPECT_EQ(game.find<ChallengeBoard>()->elapsed, 0);
  game.pressAt({10, 10});
  game.releaseAt({10, 10});
  game.step();
  EXPECT_FALSE(game.shown("ChallengeTip"));
  game.seconds(2);
  EXPECT_NEAR(game.find<ChallengeBoard>()->elapsed, 2, 0.05f);
}

TEST(Tips, ShowTipsAgainOnTheAboutScreenBringsThemBack) {
  fixture::LevelsGame game;
  game.prefs().setInt("tip_board", 0);
  for (const char *key : {"tip_board", "tip_quiz", "tip_challenge", "seen"})
    game.prefs().setInt(key, 1);
  game.load("PlayField");
  game.seconds(1.5f);
  ASSERT_TRUE(game.tap("MoreButton"));
  game.step();
  ASSERT_TRUE(game.tap("TipsAgainButton"));
  game.step();
  for (const char *key : {"tip_board", "tip_quiz", "tip_challenge"})
    EXPECT_EQ(*game.prefs().getInt(key), 0) << key;
  EXPECT_TRUE(game.shown("NoticeCard"));
  ASSERT_TRUE(game.tap("AboutCloseButton"));
  ASSERT_TRUE(game.tap("PlayButton"));
  game.step();
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  ASSERT_TRUE(game.stepUntil([&] { return game.gen() && game.gen()->boardStarted(); }, 600));
  game.step(60);
  EXPECT_TRUE(game.shown("TipHand"));
}

TEST(ReduceMotion, TheLevelsCloudVeilIsLeftOutAndTheMapPlaneLandsAtOnce) {
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce);
    fixture::LevelsGame game;
    game.prefs().setInt("reduceMotion", reduce ? 1 : 0);
    game.prefs().setInt("level", 3);
    game.load("Levels");
    ASSERT_TRUE(game.stepUntil([&] { return game.shown("MapButton"); }));
    ASSERT_TRUE(game.tap("MapButton"));
    game.step();
    Vec2 plane = game.object("MapPlane")->GetComponent<RectTransform>()->anchoredPosition;
    Vec2 next = game.object("MapStop2")->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_EQ(plane.x == next.x, reduce) << plane.x << " " << next.x;
    ASSERT_TRUE(game.tap("PlayButton"));
    ASSERT_TRUE(game.stepUntil([&] { return game.gen()->boardStarted(); }, 600));
    game.step(60);
    game.winBoard();
    bool veil = false;
    for (int i = 0; i < 120; ++i, game.step())
      veil = veil || game.shown("Clouds");
    EXPECT_EQ(veil, !reduce);
    EXPECT_TRUE(game.stepUntil([&] { return game.shown("Quizz"); }, 600))
        << "the quiz all the same";
  }
}
