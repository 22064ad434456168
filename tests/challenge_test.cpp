// The challenge scene: the timed grid, its tiles, the hints and sharing the time.
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeHints.hpp"
#include "challenge/ChallengeTile.hpp"
#include "challenge/TimeShare.hpp"
#include "platform/Notice.hpp"
#include "platform/ScreenCapture.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"
#include "standins/DesktopJava.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace plv;

namespace {

// Each test gets its own Driver and, in most cases, calls start() first. The helpers find objects
// by name or tag in the loaded scene. The attempt's progress is read from GameState::current(),
// where challengeNextNumber is the number due and challengeWinNumber is one past the last number
// on the board.
class Challenge : public ::testing::Test {
protected:
  Driver game;

  // The seed is set before the scene loads, so the size, base and layout drawn during the load
  // follow from it. The single frame at the end counts towards the clock, which tests with exact
  // times must allow for.
  void start(uint64_t seed = 1) {
    Random::seed(seed);
    game.prefs().setInt("tip_challenge", 1); // its tip would hold the clock
    game.load("Challenge");
    game.step();
  }
  // The board's behaviour, shown or not.
  ChallengeBoard *board() {
    GameObject *o = game.anyObject("ChallengeBoard");
    return o ? o->GetComponent<ChallengeBoard>() : nullptr;
  }
  // Sorted, so that the result can be compared with an ascending run whatever order the tiles were
  // found in. Every object tagged btn must have a number for its name, as std::stoi throws on
  // anything else.
  std::vector<int> numbers() {
    std::vector<int> out;
    for (GameObject *t : game.tagged("btn"))
      out.push_back(std::stoi(t->name));
    std::sort(out.begin(), out.end());
    return out;
  }
  GameObject *tile(int n) { return game.object(std::to_string(n)); }
  // Starts the adverts, as an answered consent panel does, and waits for a video.
  void videoReady() {
    // A failed ASSERT here leaves only this helper, and the calling test goes on. That is why the
    // tests look the manager up again and check it themselves.
    auto *ads = FindObjectOfType<AdvertManager>();
    ASSERT_TRUE(ads);
    ads->StartAdverts();
    ASSERT_TRUE(game.stepUntil([&] { return ads->rewardedVideo->IsLoaded(); }, 3000));
  }
  ChallengeTile *tileBehaviour(int n) {
    GameObject *t = tile(n);
    return t ? t->GetComponent<ChallengeTile>() : nullptr;
  }
  // Gives a marker string for a missing object or one without a Text, so a wrong name fails as a
  // plain mismatch and not as a null access.
  std::string text(const char *name) {
    GameObject *o = game.anyObject(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  }
  // Taps every number of the attempt but the last one.
  void tapAllButLast() {
    // The win number lies one past the last tile, so the loop stops at two below it. With 5 due on
    // 16 tiles the win number is 21: 5 to 19 are tapped and 20 is left.
    for (int n = GameState::current().challengeNextNumber;
         n < GameState::current().challengeWinNumber - 1; ++n)
      ASSERT_TRUE(game.tap(std::to_string(n))) << n;
  }
  // Effects played so far (the click of a tap or a hint among them).
  int effects() {
    // Gives -1 when there is no manager or no player. Tests compare the count before and after an
    // action, since the taps that lead up to it play effects too.
    AudioManager *audio = AudioManager::Instance();
    return audio && audio->effectsPlayer ? audio->effectsPlayer->plays() : -1;
  }
  // Some number on the board other than the one due.
  int wrongNumber() { return GameState::current().challengeNextNumber + 1; }
};

// The board -----------------------------------------------------------------------------

TEST_F(Challenge, EveryAttemptLaysEachNumberOnceOnAnEvenGrid) {
  start();
  // These collect what the draws have produced so far. The loop ends once both sizes, all 26 bases
  // and the two extreme boards have come up, and the checks after it fail if 400 attempts were not
  // enough.
  std::set<int> sizes, bases;
  bool sawLowest = false, sawHighest = false;
  for (int attempt = 0; attempt < 400; ++attempt) {
    ChallengeBoard *cm = board();
    ASSERT_TRUE(cm && cm->gameObject()->activeSelf());
    const int s = cm->base, size = cm->gridSize;
    ASSERT_TRUE(size == 16 || size == 25) << size;
    ASSERT_TRUE(s >= 0 && s <= 25) << s;
    EXPECT_EQ(GameState::current().challengeNextNumber, s + 1);
    EXPECT_EQ(GameState::current().challengeWinNumber, s + 1 + size);
    EXPECT_FALSE(GameState::current().challengeStopped);
    EXPECT_TRUE(cm->offsetsLeft.empty()) << "the pool is used up by the grid";
    std::vector<std::string> guiderLines;
    for (const std::string &line : Debug::lines())
      if (line.rfind("Guider ", 0) == 0)
        guiderLines.push_back(line);
    // One Guider line per attempt: after the first attempt (index 0) there is one, after the
    // second two. A board that drew twice on being activated again would show up here.
    ASSERT_EQ(guiderLines.size(), static_cast<size_t>(attempt + 1));
    EXPECT_EQ(guiderLines.back(),
              "Guider " + std::to_string(s + 1) + "Winstatus " + std::to_string(s + 1 + size));
    // The numbers run without a gap from base + 1. Base 25 with 25 tiles gives 26 to 50.
    std::vector<int> want(static_cast<size_t>(size));
    for (int k = 0; k < size; ++k)
      want[static_cast<size_t>(k)] = s + 1 + k;
    ASSERT_EQ(numbers(), want) << "base " << s;

    // Every tile shows its own number, and the tiles fill Ground cell by cell.
    const int n = size == 16 ? 4 : 5;
    // Ground is 8 units wide, so a cell is 2.0 on the grid of four and 1.6 on the grid of five.
    // Tiles are 0.14 smaller, 1.86 or 1.46, which leaves the gap between neighbours.
    const float cell = 8.0f / n;
    std::set<std::pair<int, int>> cells;
    const float top = game.anyObject("Ground")->transform.position().y + 4.0f;
    for (GameObject *t : game.tagged("btn")) {
      EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sprite,
                Sprite::gen("ctile", std::stoi(t->name)));
      Vec3 p = t->transform.position();
      Vec3 scale = t->transform.localScale;
      // The absolute value is needed because a mirrored tile has a negative x scale of the same
      // size.
      EXPECT_NEAR(std::fabs(scale.x), cell - 0.14f, 1e-4f);
      EXPECT_NEAR(scale.y, cell - 0.14f, 1e-4f);
      // Each tile sits in the top-left corner of its cell.
      float col = (p.x - std::fabs(scale.x) * 0.5f + 4.0f) / cell;
      // Turns the tile's top edge into a row index counted downwards from Ground's top. On the
      // grid of four, an edge 2.0 below the top gives row 1; anything that is not close to a whole
      // number is off the grid.
      float row = (top - (p.y + scale.y * 0.5f)) / cell;
      EXPECT_NEAR(col, std::round(col), 1e-3f);
      EXPECT_NEAR(row, std::round(row), 1e-3f);
      cells.insert({static_cast<int>(std::round(col)), static_cast<int>(std::round(row))});
    }
    // The set merges equal cells, so a full count proves that no two tiles share one. Pairs sort
    // by column first, so the set's two ends give the lowest and the highest column in use.
    EXPECT_EQ(cells.size(), static_cast<size_t>(size));
    EXPECT_EQ(cells.begin()->first, 0);
    EXPECT_EQ(cells.rbegin()->first, n - 1);

    sizes.insert(size);
    bases.insert(s);
    sawLowest |= s == 0 && size == 16;
    sawHighest |= s == 25 && size == 25;
    if (sizes.size() == 2 && bases.size() == 26 && sawLowest && sawHighest)
      break;
    // Lose at once and play again: the re-activated board draws anew.
    ASSERT_TRUE(game.tap(std::to_string(wrongNumber())));
    // A wrong tap loses only after a third of a second, so 0.35 s is just enough for the game over
    // panel to appear.
    game.seconds(0.35f);
    ASSERT_TRUE(game.shown("GameOverPanel"));
    ASSERT_TRUE(game.tap("RetryButton"));
    EXPECT_FALSE(game.shown("GameOverPanel"));
  }
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_EQ(bases.size(), 26u) << "every base from 0 to 25 comes up";
  EXPECT_TRUE(sawLowest) << "base 0 on 16 tiles: 1 to 16";
  EXPECT_TRUE(sawHighest) << "base 25 on 25 tiles: 26 to 50, the last number pictures";
}

// The time is rounded to whole seconds before it is split into minutes, so 59.6 becomes 60 and
// reads 01:00, never 00:60. Halves go up, as 0.5 shows. Minutes do not roll over into hours: 3600
// s reads 60:00.
TEST(ChallengeClock, ReadsWholeSecondsSplitIntoSixtySecondMinutes) {
  struct Case {
    float seconds;
    const char *reads;
  };
  for (auto c :
       {Case{0, "00:00"}, Case{0.4f, "00:00"}, Case{0.5f, "00:01"}, Case{58.7f, "00:59"},
        Case{59.2f, "00:59"}, Case{59.5f, "01:00"}, Case{59.6f, "01:00"}, Case{75.3f, "01:15"},
        Case{119, "01:59"}, Case{119.6f, "02:00"}, Case{3599.4f, "59:59"}, Case{3600, "60:00"}})
    EXPECT_EQ(ChallengeBoard::Reading(c.seconds), c.reads) << c.seconds;
}

TEST_F(Challenge, TheClockShowsTheTimeOfTheAttemptOnScreen) {
  start();
  // 58.7 s is 3522 frames at 60 a second. start() has already run one of them, so 3521 remain, and
  // the reading rounds up to 59.
  game.step(-1 + static_cast<int>(std::lround(58.7 * 60)));
  EXPECT_EQ(text("Tempo"), "00:59");
  game.step(54); // 59.6 s
  EXPECT_EQ(text("Tempo"), "01:00");
  game.seconds(15.7f); // 75.3 s
  EXPECT_EQ(text("Tempo"), "01:15");
  game.seconds(43.7f); // 119 s
  EXPECT_EQ(text("Tempo"), "01:59");

  // Time scale 0 holds it.
  float before = board()->elapsed;
  // Frames still run for these two seconds, but the clock adds scaled time only. The scale is put
  // back afterwards because it is shared state, not part of the board.
  Time::timeScale = 0;
  game.seconds(2);
  EXPECT_FLOAT_EQ(board()->elapsed, before);
  Time::timeScale = 1;
}

TEST_F(Challenge, ALastRightTapWinsAtOnceAndTheWinPanelShowsTheClocksReading) {
  start(7);
  // Waiting 64 s takes the reading past the first minute, so the win panel is checked with minutes
  // in it and not only with seconds.
  game.seconds(64);
  tapAllButLast();
  std::string last = std::to_string(GameState::current().challengeWinNumber - 1);
  ASSERT_TRUE(game.tap(last));

  EXPECT_TRUE(GameState::current().challengeStopped);
  EXPECT_TRUE(game.shown("WinPanel"));
  EXPECT_FALSE(game.shown("GameOverPanel"));
  EXPECT_FALSE(game.shown("ChallengeBoard"));
  EXPECT_TRUE(game.tagged("btn").empty()) << "every tile goes in the frame of the win";
  // The card, the running clock and the board's own elapsed time must all agree. If one of them
  // were read a frame later or rounded in another way, the player would see two different times
  // for one win.
  EXPECT_EQ(text("Board"), text("Tempo"));
  EXPECT_EQ(text("Board"), ChallengeBoard::Reading(board()->elapsed));
  std::string reading = text("Board");
  EXPECT_TRUE(reading.rfind("01:", 0) == 0) << reading;

  float stopped = board()->elapsed;
  game.seconds(3);
  EXPECT_FLOAT_EQ(board()->elapsed, stopped);
  EXPECT_EQ(text("Board"), reading);
}

TEST_F(Challenge, ARightTapCountsShowsTheWinFaceMirroredAndLocksTheTile) {
  start();
  const int first = GameState::current().challengeNextNumber;
  ASSERT_TRUE(game.tap(std::to_string(first)));
  EXPECT_EQ(GameState::current().challengeNextNumber, first + 1);
  EXPECT_EQ(game.logged("win ++"), 1);
  GameObject *t = tile(first);
  ASSERT_TRUE(t);
  auto *view = t->GetComponent<SpriteRenderer>();
  EXPECT_EQ(view->sprite, Sprite::gen("face-win"));
  // The winning face is mirrored through flipX while the x scale stays positive. A negative scale
  // is what the random mirroring uses, so a taken tile must not be left with one.
  EXPECT_TRUE(view->flipX);
  EXPECT_GT(t->transform.localScale.x, 0);
  EXPECT_TRUE(t->GetComponent<ChallengeTile>()->tapped);
  EXPECT_FALSE(t->child("H")->activeSelf()) << "the free mark goes once the tile is taken";
  EXPECT_FALSE(game.tagged("btn").empty());

  // MovedMark tiles ignore taps, right or wrong.
  ASSERT_TRUE(game.tap(std::to_string(first)));
  EXPECT_EQ(GameState::current().challengeNextNumber, first + 1);
  EXPECT_EQ(game.logged("win ++"), 1);
  // If the locked tile still judged its tap, the number would no longer be the one due and would
  // count as wrong. A full second outlasts the delay before a loss, so such a loss would be
  // visible by now.
  game.seconds(1);
  EXPECT_FALSE(game.shown("GameOverPanel"));
}

TEST_F(Challenge, AWrongTapMarksTheDueTileAndLosesOnlyAfterAThirdOfASecond) {
  start();
  game.seconds(2);
  const int due = GameState::current().challengeNextNumber;
  const int wrong = wrongNumber();
  GameObject *mark = tile(due)->child("H");
  mark->SetActive(false); // not the free mark of the start: the wrong tap's own
  ASSERT_TRUE(game.tap(std::to_string(wrong)));

  EXPECT_EQ(tile(wrong)->GetComponent<SpriteRenderer>()->sprite, Sprite::gen("face-lose"));
  EXPECT_TRUE(mark->activeSelf());
  // The animator is switched off so that the mark stays plain green. Its time is noted here and
  // compared again a quarter of a second later to prove that it stands still.
  EXPECT_FALSE(mark->GetComponent<Animator>()->enabled);
  Color c = mark->GetComponent<SpriteRenderer>()->color;
  EXPECT_EQ(c, (Color{0, 1, 0, 1}));
  float markTime = mark->GetComponent<Animator>()->time;
  EXPECT_EQ(GameState::current().challengeNextNumber, due) << "a wrong tap does not count";

  // Until the loss the clock runs and the due tile still takes its tap.
  float atTap = board()->elapsed;
  // 0.25 s falls short of the third of a second before the loss, and the further 0.1 s below
  // passes it. The right tap made in between counts, yet does not call off the loss already under
  // way.
  game.seconds(0.25f);
  EXPECT_FALSE(GameState::current().challengeStopped);
  EXPECT_GT(board()->elapsed, atTap + 0.2f);
  EXPECT_FALSE(game.shown("GameOverPanel"));
  EXPECT_EQ(mark->GetComponent<Animator>()->time, markTime) << "the mark stands still";
  ASSERT_TRUE(game.tap(std::to_string(due)));
  EXPECT_EQ(GameState::current().challengeNextNumber, due + 1);

  game.seconds(0.1f);
  EXPECT_TRUE(GameState::current().challengeStopped);
  EXPECT_TRUE(game.shown("GameOverPanel"));
  EXPECT_FALSE(game.shown("WinPanel"));
  EXPECT_FALSE(game.shown("ChallengeBoard"));
  EXPECT_TRUE(game.tagged("btn").empty());
  float stopped = board()->elapsed;
  game.seconds(1);
  EXPECT_FLOAT_EQ(board()->elapsed, stopped);
}

TEST_F(Challenge, TapsWithTwoFingersAreIgnoredAndAMissingAudioManagerIsLogged) {
  start();
  const int due = GameState::current().challengeNextNumber;
  const int before = effects();
  game.touches(1);
  ASSERT_TRUE(game.tap(std::to_string(wrongNumber())));
  game.touches(0);
  // Longer than the delay before a loss, so a wrong tap that had been taken after all would have
  // brought up the game over panel.
  game.seconds(0.5f);
  ASSERT_TRUE(tileBehaviour(wrongNumber()));
  EXPECT_FALSE(tileBehaviour(wrongNumber())->tapped);
  EXPECT_FALSE(game.shown("GameOverPanel"));
  EXPECT_EQ(effects(), before) << "no click either";
  ASSERT_TRUE(game.tap(std::to_string(due)));
  EXPECT_EQ(effects(), before + 1);

  for (auto *audio : FindObjectsOfType<AudioManager>())
    Destroy(audio->gameObject());
  game.step();
  ASSERT_TRUE(game.tap(std::to_string(due + 1)));
  // With no manager left there is no effects player to count, so the log line is the evidence. The
  // missing sound must not cost the tap: the number due has moved on by two, once for each right
  // tap in this test.
  EXPECT_EQ(game.logged("Error 107"), 1);
  EXPECT_EQ(GameState::current().challengeNextNumber, due + 2) << "the tap is handled as usual";
}

TEST_F(Challenge, TilesMirrorAtRandomUntilHintedThenFaceTheRightWay) {
  start(3);
  // The first number's tile is marked for free and never mirrors.
  const int first = GameState::current().challengeNextNumber;
  ChallengeTile *hinted = tileBehaviour(first);
  EXPECT_TRUE(tile(first)->child("H")->activeSelf());
  EXPECT_FALSE(hinted->mirroring);
  std::set<int> mirroredSome;
  // Samples every half second for 10 s. The set keeps each tile seen mirrored at least once, so
  // the tiles need not be mirrored at the same moment.
  for (int i = 0; i < 20; ++i) {
    game.seconds(0.5f);
    EXPECT_GT(tile(first)->transform.localScale.x, 0);
    for (GameObject *t : game.tagged("btn"))
      if (t->transform.localScale.x < 0)
        mirroredSome.insert(std::stoi(t->name));
  }
  // More than half means at least 9 of 16 tiles or 13 of 25.
  EXPECT_GT(mirroredSome.size(), numbers().size() / 2) << "most tiles mirror within 10 s";

  // A mirrored tile faced the right way stays so.
  int other = *mirroredSome.begin();
  ChallengeTile *a = tileBehaviour(other);
  // Stopping has two effects: a tile caught mirrored is turned back at once, and it is never
  // turned again. The exact comparison after 8 s covers the second.
  a->stopMirroring();
  Vec3 s = tile(other)->transform.localScale;
  EXPECT_GT(s.x, 0);
  EXPECT_GT(s.y, 0);
  game.seconds(8);
  EXPECT_EQ(tile(other)->transform.localScale, s);
}

TEST_F(Challenge, TheBackKeyAsksBeforeLeavingAndNoGoesOnWithTheClock) {
  start();
  game.seconds(1);
  game.key(KeyCode::Escape);
  EXPECT_TRUE(game.shown("QuitPanel"));
  EXPECT_FALSE(Application::quitRequested());
  std::string reading = text("Tempo");
  // The clock shows whole seconds, so two seconds are enough to change the reading for certain if
  // the clock were running. The same wait after No proves the opposite.
  game.seconds(2);
  EXPECT_EQ(text("Tempo"), reading) << "the clock stands while the card asks";
  ASSERT_TRUE(game.tap("No"));
  game.seconds(2);
  EXPECT_NE(text("Tempo"), reading);
  game.key(KeyCode::Escape);
  ASSERT_TRUE(game.tap("Yes"));
  EXPECT_TRUE(Application::quitRequested());
}

// Hints -----------------------------------------------------------------------------------

TEST(ChallengeHints, TheCountStartsFromTheStoreAndNeverFromNothing) {
  struct Case {
    int stored; // -1: nothing stored yet
    const char *shows;
  };
  for (auto c : {Case{-1, "3"}, Case{0, "3"}, Case{5, "5"}, Case{1, "1"}}) {
    Driver fresh;
    // For -1 nothing is written, so the key is truly absent. A stored 0 is treated in the same
    // way, and both start the player with three hints.
    if (c.stored >= 0)
      fresh.prefs().setInt("_helps", c.stored);
    fresh.load("Challenge");
    fresh.step(3);
    GameObject *label = fresh.object("HintCount");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Text>()->text, c.shows) << c.stored;
    EXPECT_EQ(std::to_string(GameState::current().hintsLeft), c.shows);
  }
}

TEST_F(Challenge, AHintCountAtItsBoundStaysThereAndAnUnsoundOneReadsAsTheNearestSound) {
  // Left by a hand edit or an older build: one line, and the count shown is one that can be.
  struct Case {
    // Wider than int because 3000000000 does not fit in 32 bits. The store must accept such a
    // value for the bound to be tried at all.
    long long stored;
    const char *shows;
  };
  for (auto c : {Case{-7, "3"}, Case{3000000000LL, "9999"}}) {
    Driver fresh;
    fresh.prefs().setInt("_helps", c.stored);
    fresh.load("Challenge");
    fresh.step(3);
    EXPECT_EQ(fresh.object("HintCount")->GetComponent<Text>()->text, c.shows) << c.stored;
    // The corrected count is written back and not only shown, so the next load finds a sound
    // value. The fallback of -1 makes a missing entry fail here.
    EXPECT_EQ(std::to_string(fresh.prefs().getInt("_helps").value_or(-1)), c.shows)
        << "the sound count is what is kept";
    EXPECT_EQ(std::count_if(Debug::lines().begin(), Debug::lines().end(),
                            [](const std::string &l) {
                              return l.find("the stored _helps") != std::string::npos;
                            }),
              1)
        << c.stored;
  }

  // A video's reward on top of the most hints there can be leaves the most.
  game.prefs().setInt("_helps", GameState::kMaxHints - 1);
  start();
  videoReady();
  ASSERT_TRUE(game.tap("VideoButton"));
  auto *ads = FindObjectOfType<AdvertManager>();
  Time::timeScale = 0;
  // At three hints a unit this reward is worth nine, while only one more fits under the bound. The
  // count has to stop at the maximum.
  ads->HandleRewardBasedVideoRewarded({"reward", 3});
  game.step();
  Time::timeScale = 1;
  EXPECT_EQ(GameState::current().hintsLeft, GameState::kMaxHints);
  EXPECT_EQ(game.prefs().getInt("_helps"), GameState::kMaxHints);
  // Despite its name this call also adds three hints, so it is a second way to go over the bound
  // and must leave the count where it is.
  game.find<ChallengeHints>()->UpdateHintLabel();
  game.step(2);
  EXPECT_EQ(text("HintCount"), std::to_string(GameState::kMaxHints));
}

TEST_F(Challenge, EachHintSpentCostsOneAndMarksTheDueTileEvenWhenMarkedAlready) {
  game.prefs().setInt("_helps", 5);
  start();
  const int due = GameState::current().challengeNextNumber;
  // All three hints fall on the same tile, which already carries the free mark. Each one is still
  // charged, so five become two.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(game.tap("HintButton"));
  game.step(2);
  EXPECT_EQ(GameState::current().hintsLeft, 2);
  EXPECT_EQ(text("HintCount"), "2");
  EXPECT_TRUE(tile(due)->child("H")->activeSelf());

  // The next number's tile is marked and faced the right way.
  ASSERT_TRUE(game.tap(std::to_string(due)));
  game.seconds(1);
  ASSERT_TRUE(game.tap("HintButton"));
  ChallengeTile *next = tileBehaviour(due + 1);
  EXPECT_TRUE(tile(due + 1)->child("H")->activeSelf());
  EXPECT_FALSE(next->mirroring);
  EXPECT_GT(tile(due + 1)->transform.localScale.x, 0);
  EXPECT_EQ(GameState::current().hintsLeft, 1);
}

TEST_F(Challenge, NoHintIsSpentWithoutOneLeftOrWithoutATile) {
  start();
  ChallengeHints *hints = game.find<ChallengeHints>();
  const int before = effects();
  // The count is set directly and the method called without the button, so that only the method's
  // own check can refuse the hint.
  GameState::current().hintsLeft = 0;
  hints->ShowNextTile();
  EXPECT_EQ(GameState::current().hintsLeft, 0);
  EXPECT_EQ(effects(), before) << "not even a sound";

  GameState::current().hintsLeft = 2;
  tapAllButLast();
  ASSERT_TRUE(game.tap(std::to_string(GameState::current().challengeWinNumber - 1)));
  // Taken after the win, because the taps that led to it played clicks of their own. Only an
  // effect from the refused hint could change it now.
  const int afterWin = effects();
  hints->ShowNextTile(); // the attempt is over: its tiles are gone
  EXPECT_EQ(GameState::current().hintsLeft, 2);
  EXPECT_EQ(effects(), afterWin);
}

TEST_F(Challenge, OnlyTheFirstAttemptOfASceneLoadGetsTheFreeMark) {
  start();
  EXPECT_TRUE(tile(GameState::current().challengeNextNumber)->child("H")->activeSelf());
  tapAllButLast();
  ASSERT_TRUE(game.tap(std::to_string(GameState::current().challengeWinNumber - 1)));
  ASSERT_TRUE(game.tap("PlayAgainButton"));
  game.step(2);
  // Playing again activates the same board without loading the scene, so the free mark is not
  // given a second time. The three hints still left show that the first mark was not charged
  // either.
  EXPECT_FALSE(tile(GameState::current().challengeNextNumber)->child("H")->activeSelf());
  EXPECT_EQ(GameState::current().hintsLeft, 3);
}

TEST_F(Challenge, TheHintCountIsStoredWheneverItChanges) {
  game.prefs().setInt("_helps", 4);
  start();
  ASSERT_TRUE(game.tap("HintButton"));
  EXPECT_EQ(game.prefs().getInt("_helps"), 3);
  // Adds three hints and stores them, so the count goes from 3 to 6.
  game.find<ChallengeHints>()->UpdateHintLabel();
  EXPECT_EQ(GameState::current().hintsLeft, 6);
  EXPECT_EQ(game.prefs().getInt("_helps"), 6);

  // A video's reward lands in the count through the advertising manager, stored at once:
  // three hints per whole unit of the reward.
  videoReady();
  ASSERT_TRUE(game.tap("VideoButton"));
  auto *ads = FindObjectOfType<AdvertManager>();
  ASSERT_TRUE(ads);
  struct Case {
    double amount;
    int hints;
  };
  // Starts at 6. A reward of 1 adds three and makes 9; 2.7 counts as two whole units, adds six and
  // makes 15.
  int want = GameState::current().hintsLeft;
  for (auto c : {Case{1, 3}, Case{2.7, 6}}) {
    Time::timeScale = 0; // the video is on screen
    ads->HandleRewardBasedVideoRewarded({"reward", c.amount});
    want += c.hints;
    EXPECT_EQ(GameState::current().hintsLeft, want) << c.amount;
    // One frame with time standing still must be enough to store the reward, as the process may
    // end before the video is closed.
    game.step();
    EXPECT_EQ(game.prefs().getInt("_helps"), want) << c.amount;
  }
  Time::timeScale = 1; // the video closed
  game.step(2);
  EXPECT_EQ(text("HintCount"), std::to_string(want));
  EXPECT_EQ(want, 15);

  // A process ended in the background keeps it; so does a new load of the scene.
  game.reopenStore();
  // Reading through a reopened store shows that the count was really written and is not just held
  // in memory.
  EXPECT_EQ(game.prefs().getInt("_helps"), 15);
  SceneManager::LoadScene("Challenge");
  game.step(3);
  EXPECT_EQ(text("HintCount"), "15");

  // And a clean quit stores it too.
  GameState::current().hintsLeft = 7;
  // The 7 was put straight into the state, past the code that stores changes. Only the handling of
  // the quit can have written it.
  World::get().broadcastQuit();
  EXPECT_EQ(game.prefs().getInt("_helps"), 7);
}

TEST_F(Challenge, TheVideoControlAsksTheAdvertisingManagerForHints) {
  start();
  videoReady();
  ASSERT_TRUE(game.tap("VideoButton"));
  auto *ads = FindObjectOfType<AdvertManager>();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->rewardTarget, 1) << "the next reward goes to the hints";
}

// Sharing the time ------------------------------------------------------------------------

class ChallengeShare : public Challenge {
protected:
  std::vector<std::string> captured;
  std::vector<std::string> clipboard;

  // Both hooks belong to the whole program and capture this fixture, so TearDown has to clear them
  // before the fixture is gone. The writer leaves a small dummy file, so the tests can check that
  // a picture exists without anything being drawn.
  void SetUp() override {
    ScreenCapture::writer = [this](const std::string &path) {
      captured.push_back(path);
      std::ofstream(path) << "png";
      return true;
    };
    DesktopJava::clipboard = [this](const std::string &s) { clipboard.push_back(s); };
  }
  void TearDown() override {
    ScreenCapture::writer = nullptr;
    DesktopJava::clipboard = nullptr;
  }
  void win() {
    start();
    tapAllButLast();
    ASSERT_TRUE(game.tap(std::to_string(GameState::current().challengeWinNumber - 1)));
    ASSERT_TRUE(game.shown("ShareButton"));
  }
  TimeShare *share() { return game.find<TimeShare>(); }
  const std::vector<std::string> &calls() { return DesktopJava::current()->calls(); }
  size_t shares() { return DesktopJava::current()->shares().size(); }
  std::string picture() { return game.dataDir() + "/plovrantis-best-time.png"; }
};

TEST_F(ChallengeShare, APressCapturesTheScreenThenOpensTheChooserStepByStep) {
  win();
  ASSERT_TRUE(game.tap("ShareButton"));
  EXPECT_TRUE(share()->isProcessing);
  ASSERT_EQ(captured, std::vector<std::string>{picture()}) << "at the end of the press's frame";
  EXPECT_TRUE(std::filesystem::exists(picture()));
  EXPECT_TRUE(calls().empty()) << "the chooser waits half a second";
  // 0.45 s and then 0.1 s lie on either side of the half second between the capture and the
  // chooser.
  game.seconds(0.45f);
  EXPECT_TRUE(calls().empty());
  game.seconds(0.1f);

  // The message carries the time the win card shows.
  const std::string time = text("Board");
  // The length is checked before the third character is read. Together the two checks make sure
  // the message below is built from a time in the form 00:00.
  ASSERT_EQ(time.size(), 5u);
  ASSERT_EQ(time[2], ':');
  // The call log writes line breaks as a backslash and an n, hence the doubled backslashes. The
  // share itself, checked further down, holds real line breaks.
  const std::string message = "I challenge you to beat my best time: " + time +
                              ". Get Plovrantis from the link below.\\nCheers\\n\\n" +
                              share()->storeUrl;
  const std::string intent = "android.content.Intent";
  // The order matters as much as the content. Objects are numbered as they are created: #1 the
  // intent, #2 the picture's address, #3 the current activity and #4 the chooser that is finally
  // started.
  std::vector<std::string> want{
      "class " + intent,
      "new " + intent + "() = #1",
      intent + ".ACTION_SEND = \"android.intent.action.SEND\"",
      "#1.setAction(\"android.intent.action.SEND\")",
      "class android.net.Uri",
      "android.net.Uri.parse(\"file://" + picture() + "\") = #2",
      intent + ".EXTRA_STREAM = \"android.intent.extra.STREAM\"",
      "#1.putExtra(\"android.intent.extra.STREAM\", #2)",
      "#1.setType(\"image/png\")",
      intent + ".EXTRA_SUBJECT = \"android.intent.extra.SUBJECT\"",
      "#1.putExtra(\"android.intent.extra.SUBJECT\", \"Can you beat my best time of " + time +
          "?\")",
      intent + ".EXTRA_TEXT = \"android.intent.extra.TEXT\"",
      "#1.putExtra(\"android.intent.extra.TEXT\", \"" + message + "\")",
      std::string("class ") + JavaBridge::kPlayerClass,
      std::string(JavaBridge::kPlayerClass) + ".currentActivity = #3",
      intent + ".createChooser(#1, \"Share your best time\") = #4",
      "#3.startActivity(#4)",
  };
  EXPECT_EQ(calls(), want);
  EXPECT_EQ(share()->storeUrl.rfind("https://", 0), 0u);

  // What a desktop makes of it: clipboard, a notice, the focus away and back.
  ASSERT_EQ(shares(), 1u);
  const DesktopJava::Share &s = DesktopJava::current()->shares()[0];
  EXPECT_EQ(s.picture, picture());
  EXPECT_EQ(s.subject, "Can you beat my best time of " + time + "?");
  EXPECT_EQ(s.message, "I challenge you to beat my best time: " + time +
                           ". Get Plovrantis from the link below.\nCheers\n\n" + share()->storeUrl);
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], s.message + "\n" + picture());
  EXPECT_FALSE(share()->hasFocus);
  EXPECT_TRUE(share()->isProcessing);
  game.step();
  EXPECT_TRUE(game.shown("NoticeCard"));
  EXPECT_NE(text("NoticeText").find(picture()), std::string::npos);

  // Until the chooser's time is over the application is without focus and the share counts as
  // running. The return of the focus ends it, and only then is a new press taken.
  game.seconds(DesktopJava::kChooserSeconds + 0.1f);
  EXPECT_TRUE(share()->hasFocus);
  EXPECT_FALSE(share()->isProcessing);
  game.seconds(4);
  EXPECT_FALSE(game.shown("NoticeCard"));
}

TEST_F(ChallengeShare, TwoQuickPressesGiveOnePictureAndOneShareThenANewPressSharesAgain) {
  win();
  ASSERT_TRUE(game.tap("ShareButton"));
  ASSERT_TRUE(game.tap("ShareButton"));
  // The third press comes before the half second is over, while the first share is still being
  // prepared. The 1.5 s after it let that share run to its end, so a queued second one would have
  // appeared.
  game.seconds(0.3f);
  ASSERT_TRUE(game.tap("ShareButton"));
  game.seconds(1.5f);
  EXPECT_EQ(captured.size(), 1u);
  EXPECT_EQ(shares(), 1u);
  EXPECT_FALSE(share()->isProcessing);

  ASSERT_TRUE(game.tap("ShareButton"));
  game.seconds(1.5f);
  EXPECT_EQ(captured.size(), 2u);
  EXPECT_EQ(shares(), 2u);
  EXPECT_EQ(captured[1], picture()) << "the same file, overwritten";
}

TEST_F(ChallengeShare, InTheEditorThePictureIsWrittenButNothingIsSent) {
  Application::isEditor = true;
  win();
  ASSERT_TRUE(game.tap("ShareButton"));
  game.seconds(1);
  EXPECT_EQ(captured.size(), 1u);
  EXPECT_TRUE(calls().empty());
  // In the editor no chooser opens, so the focus never leaves and never comes back by itself. The
  // test has to announce it before the share can end.
  EXPECT_TRUE(share()->isProcessing) << "it ends once the application has the focus";
  World::get().broadcastFocus(true);
  game.step();
  EXPECT_FALSE(share()->isProcessing);
}

TEST_F(Challenge, WithNothingDrawnACaptureWritesNothingAndSaysSoOnce) {
  ScreenCapture::writer = nullptr;
  ScreenCapture::CaptureScreenshot(game.dataDir() + "/a.png");
  ScreenCapture::CaptureScreenshot(game.dataDir() + "/b.png");
  EXPECT_EQ(ScreenCapture::requests(), 2);
  EXPECT_FALSE(std::filesystem::exists(game.dataDir() + "/a.png"));
  int said = 0;
  // Counts the lines that begin with this text. Two captures were asked for, yet only one line may
  // appear, so repeated requests do not fill the log.
  for (const std::string &line : Debug::lines())
    said += line.rfind("Screen capture:", 0) == 0;
  EXPECT_EQ(said, 1);
}

// End to end ------------------------------------------------------------------------------

// The built-in player runs attempt after attempt, each number tapped in order.
TEST(ChallengeAutoplay, PlaysWholeAttemptsInAscendingOrder) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "plovrantis-challenge-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer. The
  // finished name is copied from there.
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::string dir = pattern;
  const std::string out = dir + "/trace.txt";
  std::string cmd = std::string(PLV_GAME_EXE) +
                    " --headless --scene Challenge --autoplay --trace --frames 30000 --seed 5"
                    " --data-dir " +
                    dir + "/data > " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::string line;
  const std::regex nextNumber(R"(frame \d+ log Guider (\d+)Winstatus (\d+))");
  const std::regex tap(R"(frame \d+ tap (\S+))");
  // next and end start out equal, so the first Guider line passes the check that the attempt
  // before it was won.
  int complete = 0, next = -1, end = -1, hints = 0;
  std::smatch m;
  while (std::getline(in, line)) {
    hints += line.find(" press HintButton") != std::string::npos;
    if (std::regex_match(line, m, nextNumber)) {
      EXPECT_EQ(next, end) << "a new attempt began before the last one was won";
      next = std::stoi(m[1]);
      end = std::stoi(m[2]);
    } else if (std::regex_match(line, m, tap)) {
      // With "Guider 5Winstatus 21" the taps must be 5, 6 and so on; the tap on 20 raises next to
      // 21, which equals end and completes the attempt. Any other tap stops the test, as the
      // numbers after it could no longer be followed.
      ASSERT_EQ(m[1], std::to_string(next)) << line;
      if (++next == end)
        ++complete;
    }
  }
  // An attempt cut off by the frame limit is not counted, and it is no error either, since only a
  // new Guider line checks whether the previous attempt was finished.
  EXPECT_GE(complete, 3);
  EXPECT_GE(hints, 1) << "now and then the player spends a hint";
  in.close();
  std::filesystem::remove_all(dir);
}

} // namespace
