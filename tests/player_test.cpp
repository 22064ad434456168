// What a player meets in the first minutes, played through the player's own controls: the
// last-second win, the skip video, the pause, the skip offer, taps on appearing tiles, the
// clicks, the challenge's cards and buttons, the home's demo board and the per-tap bar.
#include "LevelsGame.hpp"
#include "board/LevelTimer.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/Notice.hpp"
#include "quiz/CountryQuiz.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"
#include "standins/AdsNetwork.hpp"
#include "state/GameState.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plv;
using fixture::Board;
using fixture::LevelsGame;

namespace {

// Counts whole lines equal to `line`; a line that merely contains it does not count.
int count(const std::vector<std::string> &lines, const std::string &line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The running total of effects played. It is not reset between checks, so a test reads it before
// and after a press and compares the two.
int effects() { return AudioManager::Instance()->effectsPlayer->plays(); }

// A quick, reliable advert network, started as an answered consent panel starts it; no
// interstitial comes in the way.
void quickAdverts(Driver &game) {
  AdsNetworkConfig &c = AdsNetwork::config();
  c.loadSeconds = 0.25f;
  c.failureRate = 0;
  c.videoSeconds = 1;
  AdvertManager *ads = AdvertManager::Instance();
  ads->appId = "app";
  ads->bannerId = "banner";
  ads->rewardedVideoId = "video";
  ads->interstitialId = "";
  ads->StartAdverts();
  // Twice the load time set above, and no load fails, so the rewarded video is in when this
  // returns.
  game.seconds(0.5f);
}

// Taps the board's numbers in order, `gap` seconds apart.
void tapInOrder(LevelsGame &game, float gap) {
  // The end is fixed before the first tap because every right tap moves `nextNumber` on. With
  // `nextNumber` 1 and nine tiles, `last` is 10 and the taps go from 1 to 9. Call it on an
  // untouched board, where the tagged tiles are exactly the numbers still to come.
  int last = GameState::current().nextNumber + static_cast<int>(game.tagged("Player").size());
  for (int n = GameState::current().nextNumber; n < last; ++n) {
    // A failed ASSERT leaves only this helper; the test that called it goes on to its next line.
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    game.seconds(gap);
  }
}

// Loses the board with a wrong tap and waits for the game-over card.
void loseBoard(LevelsGame &game) {
  // Any tile but the next number will do, and one is enough, hence the break. If no such tile
  // exists nothing is tapped, and the wait below reports it.
  for (GameObject *t : game.tagged("Player"))
    if (t->name != std::to_string(GameState::current().nextNumber)) {
      ASSERT_TRUE(game.tap(t->name));
      break;
    }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("GameOver"); }, 300));
}

TEST(LevelEnd, ABoardWonInTheCountdownsLastMomentIsWonAndNothingOfItEndsTheLevelLater) {
  LevelsGame game({{0, Board{9, 1, 3.7f}}});
  game.toBoard(); // one second of the countdown gone
  // 3.7 s less the second already gone leaves 2.7 s. The ninth tap falls after eight gaps, 2.4 s,
  // so about 0.3 s remains. The helper's gap after that tap would use up the rest if the win did
  // not stop the countdown, which is what the two checks below tell apart.
  tapInOrder(game, 0.3f);
  EXPECT_LT(game.find<LevelTimer>()->countdown->value(), 0.3f) << "won in the last moment";
  EXPECT_GT(game.find<LevelTimer>()->countdown->value(), 0.0f) << "and the bar stopped there";
  game.seconds(4); // the quiz opens
  ASSERT_TRUE(game.shown("Quizz"));
  game.seconds(3);
  auto states = game.states();
  // Seven seconds have passed since the win, far more than the countdown had left, so a countdown
  // still running would have logged its loss by now. The count of one for the quiz shows that it
  // was not opened a second time either.
  EXPECT_EQ(count(states, "GameOver"), 0);
  EXPECT_EQ(count(states, "Quizz"), 1);
}

TEST(LevelEnd, ASkipVideoKeepsTheGameStoppedUntilThePlayerClosesIt) {
  LevelsGame game;
  game.toBoard();
  // The video has to be loaded before the board is lost, so that the skip offer has something to
  // play.
  quickAdverts(game);
  loseBoard(game);
  // Just past the eight seconds that the card holds the skip back.
  game.seconds(8.2f);
  ASSERT_TRUE(game.tap("SkipButton"));
  // Each tap is followed by a frame, so that what it opens is there for the next tap.
  game.step();
  ASSERT_TRUE(game.tap("WatchButton"));
  game.step();
  game.seconds(1.5f); // watched to its end: the reward is in
  ASSERT_TRUE(game.shown("RewardEarned"));
  EXPECT_EQ(Time::timeScale, 0) << "the video is still on screen";
  // Time here passes for the driver, not for the game, whose scale is 0. Eight seconds is longer
  // than the 4.6 s that bring up the next board further down, so a level flow running behind the
  // video would be caught.
  game.seconds(8);
  EXPECT_FALSE(game.find<LevelBoard>()->boardStarted()) << "no board runs behind the video";
  ASSERT_TRUE(game.tap("CloseAdButton"));
  game.step();
  EXPECT_EQ(Time::timeScale, 1);
  game.seconds(4.6f);
  EXPECT_TRUE(game.find<LevelBoard>()->boardStarted()) << "get ready, then the next board";
  // The skip moved the player on by one level, as a win would, and did so once.
  EXPECT_EQ(GameState::current().levelIndex, 1);
}

TEST(Pause, EveryBoardComesWithItsPausesAndAPauseHidesTheBoard) {
  LevelsGame game;
  game.toBoard();
  // A press takes effect for the checks only after a frame, so the two go together.
  auto press = [&] {
    ASSERT_TRUE(game.tap("PauseButton"));
    game.step();
  };
  // The button's picture shows what a press would do: the pause sign while the game runs, the play
  // sign while it is paused.
  auto face = [&] { return game.object("PauseButton")->GetComponent<Image>()->sprite.key; };
  EXPECT_EQ(face(), "gen:pause:0");
  press();
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(game.shown("PauseVeil")) << "a pause is no time to study the board";
  EXPECT_TRUE(game.shown("PausedSign"));
  EXPECT_EQ(face(), "gen:play:0");
  // The first of these resumes, the second takes the board's second pause and the third resumes
  // again. Two pauses are then used up and the game is running, so the button has nothing left to
  // give.
  press();
  press();
  press();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(game.shown("PauseVeil"));
  EXPECT_FALSE(game.object("PauseButton")->GetComponent<Button>()->interactable)
      << "this board's pauses are spent";
  // The next board brings its own.
  tapInOrder(game, 0.35f);
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Quizz"); }, 600));
  game.seconds(1);
  // The quiz names each answer button after its text, so the right answer can be tapped by name.
  ASSERT_TRUE(game.tap(game.find<CountryQuiz>()->rightAnswer));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("NextButton"); }, 300));
  game.seconds(0.5f);
  ASSERT_TRUE(game.tap("NextButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.find<LevelBoard>()->boardStarted(); }, 600));
  game.step(60);
  // If the count of pauses carried over from the first board, this press would do nothing.
  press();
  EXPECT_EQ(Time::timeScale, 0) << "the second board pauses";
  EXPECT_TRUE(game.shown("PausedSign"));
}

TEST(Pause, TheSignGoesWhenTheGameRunsAgainAndStaysWhileItDoesNot) {
  LevelsGame game;
  game.toBoard();
  // Escape and No while running: running, no sign.
  game.key(KeyCode::Escape);
  // No closes the question that Escape opened.
  ASSERT_TRUE(game.tap("No"));
  game.step();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(game.shown("PausedSign"));
  // Paused, then Escape and No: still paused, the sign still right.
  ASSERT_TRUE(game.tap("PauseButton"));
  game.step();
  game.key(KeyCode::Escape);
  ASSERT_TRUE(game.tap("No"));
  game.step();
  // The answer No has to bring back the time scale from before Escape, here 0. Setting it to 1
  // whatever came before would pass the first half of this test and fail here.
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(game.shown("PausedSign"));
  ASSERT_TRUE(game.tap("PauseButton"));
  game.step();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(game.shown("PausedSign"));
}

TEST(GameOverCard, TheSkipOfferWaitsItsEightSecondsAtEveryGameOver) {
  LevelsGame game;
  game.toBoard();
  // The second round catches a wait that is measured once per scene instead of once per card.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    loseBoard(game);
    EXPECT_FALSE(game.shown("SkipButton"));
    EXPECT_TRUE(game.shown("SkipTimer"));
    // The two waits enclose the limit: at 7.5 s the offer is still hidden, at 8.2 s it is there.
    game.seconds(7.5f);
    EXPECT_FALSE(game.shown("SkipButton"));
    game.seconds(0.7f);
    EXPECT_TRUE(game.shown("SkipButton"));
    ASSERT_TRUE(game.tap("RetryButton"));
    ASSERT_TRUE(game.stepUntil([&] { return game.find<LevelBoard>()->boardStarted(); }, 600));
    game.step(60);
  }
}

TEST(Tiles, ATileTappedWhileItAppearsKeepsItsDoneFace) {
  LevelsGame game;
  game.load("Levels");
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("StartButton"); }));
  ASSERT_TRUE(game.tap("StartButton"));
  // Waits only until the tile exists, not until the board has started, since the tap must land
  // while the tile is still appearing.
  ASSERT_TRUE(game.stepUntil([&] { return game.object("1") != nullptr; }, 600));
  ASSERT_TRUE(game.tap("1")); // within the first frames of its appearing
  // Long enough for the appearing to finish; its last frames must not put the plain face back over
  // the done one.
  game.seconds(1);
  EXPECT_EQ(game.object("1")->GetComponent<SpriteRenderer>()->sprite.key, "gen:tile-done:0");
}

// Challenge ----------------------------------------------------------------------------------

struct ChallengeGame : Driver {
  void start() {
    // Seeding before the load makes the scene's random draws the same in every run.
    Random::seed(1);
    load("Challenge");
    step();
  }
  std::string text(const char *name) {
    // A missing object or one without a text gives a marker instead of a null access, so the
    // comparison fails with a readable message.
    GameObject *o = anyObject(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  }
};

TEST(ChallengeCards, TheTitleNamesTheFirstNumberAndTheOopsCardSaysWhatWasTapped) {
  ChallengeGame game;
  game.start();
  int first = GameState::current().challengeNextNumber;
  // `rfind` from position 0 can match only at the start, so a result of 0 means that the title
  // begins with these words.
  EXPECT_EQ(game.text("Title").rfind("Tap " + std::to_string(first) + ", ", 0), 0u)
      << game.text("Title");
  // Three past the next number, so certainly a wrong tap.
  int wrong = first + 3;
  ASSERT_TRUE(game.tap(std::to_string(wrong)));
  // The card is still held back at 0.25 s and has come by 0.35 s, so the delay lies between the
  // two.
  game.seconds(0.25f);
  EXPECT_FALSE(game.shown("GameOverPanel")) << "the right tile shows in green a moment first";
  game.seconds(0.1f);
  ASSERT_TRUE(game.shown("GameOverPanel"));
  EXPECT_EQ(game.text("Text"), "You tapped " + std::to_string(wrong) + ", but " +
                                   std::to_string(first) + " was next.");
}

TEST(ChallengeCards, OnePressOneClickAndNoneForAControlThatDoesNothing) {
  ChallengeGame game;
  // One hint, so that the loop below can spend it and then press an empty button.
  game.prefs().setInt("_helps", 1);
  game.start();
  ASSERT_FALSE(game.object("VideoButton")->GetComponent<Button>()->interactable)
      << "no video loaded: the offer is greyed out";
  int before = effects();
  // It does not matter whether the tap reports a hit on the disabled button; what must not happen
  // is a hit that also plays a sound.
  EXPECT_FALSE(game.tap("VideoButton") && effects() != before);
  EXPECT_EQ(effects(), before) << "a greyed-out offer is silent";

  quickAdverts(game);
  ASSERT_TRUE(game.object("VideoButton")->GetComponent<Button>()->interactable);
  struct Case {
    const char *button;
    int clicks;
  };
  // The first press spends the only hint and clicks; the second finds none left and must stay
  // silent.
  for (Case c : {Case{"HintButton", 1}, Case{"HintButton", 0}}) {
    before = effects();
    game.tap(c.button);
    game.step();
    EXPECT_EQ(effects() - before, c.clicks) << c.button;
  }
  EXPECT_EQ(GameState::current().hintsLeft, 0);
  before = effects();
  ASSERT_TRUE(game.tap("VideoButton"));
  EXPECT_EQ(effects() - before, 1) << "the video button clicks once";
}

// Home ---------------------------------------------------------------------------------------

TEST(HomeDemo, TheDemoBoardStartsAgainAfterAWrongTap) {
  Driver game;
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.seconds(2); // the demo board laid out
  int first = GameState::current().nextNumber;
  GameObject *wrong = nullptr;
  // Ends with the last tile that is not the next number.
  for (GameObject *t : game.tagged("Player"))
    if (t->name != std::to_string(first))
      wrong = t;
  ASSERT_NE(wrong, nullptr);
  ASSERT_TRUE(game.tap(wrong->name));
  game.seconds(1);
  // One second on, the wrong face must still be showing; the restart is looked for only after two
  // more.
  EXPECT_EQ(wrong->GetComponent<SpriteRenderer>()->sprite.key, "gen:tile-wrong:0");
  game.seconds(2);
  EXPECT_FALSE(GameState::current().levelLost);
  ASSERT_FALSE(game.tagged("Player").empty());
  // The new board counts from the same number as the old one.
  ASSERT_TRUE(game.tap(std::to_string(first))) << "a fresh board takes taps again";
  game.step();
  EXPECT_EQ(GameState::current().nextNumber, first + 1);
}

// The per-tap bar ------------------------------------------------------------------------------

TEST(PerTapBar, ItGrowsWithTheBoardSoACarefulPlayerScoresOnBigBoards) {
  struct Case {
    int tiles;
    float seconds;
    int points;
  };
  // The bar starts at 5 s for 9 tiles and gains a quarter of a second for each further tile: 16
  // tiles give 5 + 7 x 0.25 = 6.75 s, 36 give 5 + 27 x 0.25 = 11.75 s. After four seconds 1, 2.75
  // and 7.75 s are left, and the whole seconds are the points: 1, 2 and 7.
  for (Case c : {Case{9, 5, 1}, Case{16, 6.75f, 2}, Case{36, 11.75f, 7}}) {
    SCOPED_TRACE(c.tiles);
    // The countdown of 120 s is far longer than the test, so only the per-tap bar matters.
    LevelsGame game({{0, Board{c.tiles, 1, 120}}}, 5, 0.25f);
    game.toBoard();
    auto *bar = game.object("AgainsstTime")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue, c.seconds);
    game.seconds(3); // four seconds in all to find the first number
    int before = GameState::current().score;
    ASSERT_TRUE(game.tap(std::to_string(GameState::current().nextNumber)));
    EXPECT_EQ(GameState::current().score - before, c.points) << "whole seconds left on the bar";
  }
}

} // namespace

// Settings -----------------------------------------------------------------------------------

TEST(SettingsPanel, ConsentIsWithdrawnAsEasilyAsItWasGivenAndTheNextRequestsFollow) {
  Driver game;
  game.prefs().setInt("seen", 1);
  // The stored flag runs opposite to the label: "0" reads as yes to personalised ads, "1" as no.
  game.prefs().setString("_gdpr", "0");
  game.load("PlayField");
  game.step(30);
  ASSERT_TRUE(game.tap("SettingsButton"));
  game.step(30);
  auto label = [&] {
    return game.object("ConsentToggle")->child("Label")->GetComponent<Text>()->text;
  };
  EXPECT_EQ(label(), "Personalised ads: yes");
  ASSERT_TRUE(game.tap("ConsentToggle"));
  EXPECT_EQ(game.prefs().getString("_gdpr"), "1");
  EXPECT_EQ(label(), "Personalised ads: no");
  // Asks for a banner right after the change, so that the newest event shows whether the request
  // already carries the new choice.
  AdvertManager::Instance()->RequestBanner();
  auto events = game.events();
  ASSERT_FALSE(events.empty());
  const std::string &last = events.back();
  EXPECT_EQ(last.rfind("ad banner request", 0), 0u) << last;
  // Six characters, the leading space included, so the flag must be a separate word at the end of
  // the line.
  EXPECT_EQ(last.substr(last.size() - 6), " npa=1") << last;
  ASSERT_TRUE(game.tap("ConsentToggle"));
  EXPECT_EQ(game.prefs().getString("_gdpr"), "0");
}

TEST(SettingsPanel, ALinkPressSaysOnANoticeWhatBecameOfIt) {
  Driver game;
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.step(30);
  ASSERT_TRUE(game.tap("SettingsButton"));
  game.step(30);
  struct Case {
    bool opener;
    const char *notice;
  };
  for (Case c : {Case{true, "Opening https://"}, Case{false, "No web browser to open https://"}}) {
    // Stands in for the system's browser and only reports whether the opening worked. It holds a
    // reference to `c`, so it is set anew in each round.
    Application::urlOpener = [&](const std::string &) { Application::lastOpenWorked = c.opener; };
    ASSERT_TRUE(game.tap("RateButton"));
    game.step();
    EXPECT_EQ(Notice::current().rfind(c.notice, 0), 0u) << Notice::current();
    EXPECT_TRUE(game.shown("NoticeCard"));
  }
  // The opener is static and refers to a loop variable that no longer exists, so it must not
  // outlive the loop.
  Application::urlOpener = nullptr;
}
