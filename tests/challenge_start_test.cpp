// The challenge at hand after the tour: the home menu's Challenge button, the challenge's
// start (grid 3 x 3 to 7 x 7, mirroring or not), and the best times kept per size and mode,
// hinted wins apart; each reached as a player reaches it.
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeTile.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "levelflow/Records.hpp"
#include "platform/MessageCatalogue.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace plv;

namespace {

Rect rectOf(const Driver &game, const char *name) {
  return game.object(name)->GetComponent<RectTransform>()->worldRect();
}

// The home scene of a player past the consent question, its menu in place.
void home(Driver &game, int tours) {
  game.prefs().setInt("seen", 1);
  if (tours > 0)
    game.prefs().setInt("tours", tours);
  game.load("PlayField");
  game.seconds(1.5f);
}

// From the home menu to the challenge's start.
void toStart(Driver &game) {
  home(game, 1);
  ASSERT_TRUE(game.tap("ChallengeButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("ChallengeStart"); }, 60));
}

// Taps every number of the attempt in order, `gap` seconds apart, to the win card.
void tapToWin(Driver &game, float gap = 0.2f) {
  for (int n = GameState::current().challengeNextNumber;
       n < GameState::current().challengeWinNumber; ++n) {
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    game.seconds(gap);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("WinPanel"); }, 120));
}

int cardSeconds(const Driver &game) {
  std::string t = game.textOf("Board");
  return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
}

ChallengeBoard *board(const Driver &game) {
  GameObject *o = game.anyObject("ChallengeBoard");
  return o ? o->GetComponent<ChallengeBoard>() : nullptr;
}

} // namespace

TEST(ChallengeAtHand, TheHomeMenuShowsChallengeBesidePlayOnlyOnceATourIsDone) {
  for (int tours : {0, 1, 3}) {
    SCOPED_TRACE(tours);
    Driver game;
    home(game, tours);
    ASSERT_TRUE(game.shown("PlayButton"));
    EXPECT_EQ(game.shown("ChallengeButton"), tours > 0);
    if (tours == 0)
      continue;
    // Side by side on one row, apart.
    Rect play = rectOf(game, "PlayButton"), challenge = rectOf(game, "ChallengeButton");
    EXPECT_NEAR(play.center().y, challenge.center().y, 1);
    EXPECT_LT(play.x + play.w, challenge.x);
  }
}

TEST(ChallengeAtHand, ChallengeOpensTheStartAndASevenBySevenWithoutMirroringIsKeptApart) {
  Driver game;
  Random::seed(4);
  toStart(game);
  EXPECT_FALSE(game.shown("ChallengeBoard")) << "no attempt runs behind the start";
  EXPECT_TRUE(game.tagged("btn").empty());
  EXPECT_EQ(game.textOf("StartBest"), "No best on 4\u00a0\u00d7\u00a04 yet");
  ASSERT_TRUE(game.tap("Grid7"));
  ASSERT_TRUE(game.tap("MirrorOffButton"));
  EXPECT_EQ(game.textOf("StartBest"), "No best on 7\u00a0\u00d7\u00a07 yet");
  ASSERT_TRUE(game.tap("StartButton"));
  game.step();
  EXPECT_FALSE(game.shown("ChallengeStart"));
  ASSERT_EQ(game.tagged("btn").size(), 49u);
  // Nine seconds: long enough for any mirroring tile to have turned.
  game.seconds(9);
  for (GameObject *t : game.tagged("btn"))
    EXPECT_GT(t->transform.localScale.x, 0) << t->name << " mirrored";
  tapToWin(game);
  const int seconds = cardSeconds(game);
  EXPECT_EQ(game.prefs().getInt("best_plain_7x7").value_or(-1), seconds);
  EXPECT_FALSE(game.prefs().getInt("best_7x7"));
  EXPECT_TRUE(game.shown("NewBest"));
  std::vector<Records::Attempt> kept = Records::attempts();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].size, 7);
  EXPECT_FALSE(kept[0].mirroring);
  EXPECT_FALSE(kept[0].hinted);

  // Play again keeps the choice; a slower win leaves the best as it is.
  ASSERT_TRUE(game.tap("PlayAgainButton"));
  game.step();
  ASSERT_EQ(game.tagged("btn").size(), 49u);
  tapToWin(game, 0.6f);
  EXPECT_FALSE(game.shown("NewBest"));
  EXPECT_EQ(game.prefs().getInt("best_plain_7x7").value_or(-1), seconds);
  EXPECT_EQ(game.textOf("BestNote"), "Best on 7\u00a0\u00d7\u00a07: " +
                                         ChallengeBoard::Reading(static_cast<float>(seconds)));
}

// Without a server: the day's board from the date, whatever grid is picked, the same again on
// Play again, and the button says today's time once it is won; in every language.
TEST(ChallengeAtHand, DailyPlaysTheDaysBoardFromTheDateAndItsButtonShowsTodaysTime) {
  const DailyBoard today = *DailyBoard::of(DailyBoard::today());
  Driver game;
  toStart(game);
  ASSERT_TRUE(game.shown("DailyButton"));
  GameObject *label = game.object("DailyButton")->child("Label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<Text>()->text, "Daily board");
  // Beside Play on its row, apart, on the card.
  Rect play = rectOf(game, "StartButton"), daily = rectOf(game, "DailyButton");
  EXPECT_NEAR(play.center().y, daily.center().y, 1);
  EXPECT_LT(play.x + play.w, daily.x);
  Rect card =
      game.object("ChallengeStart")->child("Card")->GetComponent<RectTransform>()->worldRect();
  EXPECT_GE(daily.x, card.x);
  EXPECT_LE(daily.x + daily.w, card.x + card.w);

  ASSERT_TRUE(game.tap("Grid7"));
  ASSERT_TRUE(game.tap("MirrorOffButton"));
  auto *audio = AudioManager::Instance();
  ASSERT_TRUE(audio);
  const int clicks = audio->effectsPlayer->plays();
  ASSERT_TRUE(game.tap("DailyButton"));
  EXPECT_EQ(audio->effectsPlayer->plays(), clicks + 1);
  EXPECT_EQ(audio->effectsPlayer->playingClip(), audio->clickSound);
  game.step();
  EXPECT_FALSE(game.shown("ChallengeStart"));
  ASSERT_EQ(game.tagged("btn").size(), static_cast<size_t>(today.size * today.size));
  EXPECT_TRUE(board(game)->mirroring);
  auto layout = [&] {
    std::map<std::string, std::pair<int, int>> at;
    for (GameObject *t : game.tagged("btn"))
      at[t->name] = {static_cast<int>(std::lround(t->transform.position().x * 100)),
                     static_cast<int>(std::lround(t->transform.position().y * 100))};
    return at;
  };
  const auto first = layout();
  tapToWin(game);
  const int seconds = cardSeconds(game);
  ASSERT_TRUE(game.tap("PlayAgainButton"));
  game.step();
  EXPECT_EQ(layout(), first) << "the day's board is the same board every time";

  // Back on the start the next time: the button tells the day's time, in each language.
  tapToWin(game);
  ASSERT_TRUE(game.tap("HomeButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.object("ChallengeButton"); }, 120));
  ASSERT_TRUE(game.tap("ChallengeButton"));
  ASSERT_TRUE(game.stepUntil([&] { return game.object("DailyButton"); }, 60));
  for (const char *language : {"en", "fr", "es"}) {
    SCOPED_TRACE(language);
    game.language(language);
    game.step();
    EXPECT_EQ(
        game.object("DailyButton")->child("Label")->GetComponent<Text>()->text,
        MessageCatalogue::text(
            tr("daily.done", {Arg("time", ChallengeBoard::Reading(static_cast<float>(seconds)))}),
            language));
  }
}

TEST(ChallengeAtHand, TheBackKeyOnTheStartLeadsHome) {
  Driver game;
  toStart(game);
  game.key(KeyCode::Escape);
  ASSERT_TRUE(game.stepUntil([&] { return World::get().sceneName() == "PlayField"; }, 60));
  EXPECT_FALSE(Application::quitRequested());
}

TEST(ChallengeAtHand, EverySideFromThreeToSevenLaysItsSquareOfNumbers) {
  for (int side = 3; side <= 7; ++side) {
    SCOPED_TRACE(side);
    Driver game;
    toStart(game);
    ASSERT_TRUE(game.tap("Grid" + std::to_string(side)));
    ASSERT_TRUE(game.tap("StartButton"));
    game.step();
    EXPECT_EQ(game.tagged("btn").size(), static_cast<size_t>(side * side));
    const int first = GameState::current().challengeNextNumber;
    EXPECT_EQ(GameState::current().challengeWinNumber, first + side * side);
    // Every number has its own face, up to the largest base on the largest grid.
    for (GameObject *t : game.tagged("btn"))
      EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sprite,
                Sprite::gen("ctile", std::stoi(t->name)));
    // The first number is shown free, as on every first attempt.
    GameObject *due = game.object(std::to_string(first));
    ASSERT_TRUE(due);
    EXPECT_TRUE(due->child("H")->activeSelf());
  }
}

TEST(ChallengeAtHand, AHintedWinIsShownAndKeptAsHintedAndNeverReplacesACleanBest) {
  for (int stored : {0, 1000}) {
    SCOPED_TRACE(stored);
    Driver game;
    if (stored)
      game.prefs().setInt("best_4x4", stored);
    toStart(game);
    ASSERT_TRUE(game.tap("StartButton")); // 4 x 4, mirroring, as it opens
    game.step();
    ASSERT_TRUE(game.tap(std::to_string(GameState::current().challengeNextNumber)));
    ASSERT_TRUE(game.tap("HintButton"));
    tapToWin(game);
    EXPECT_TRUE(game.shown("Hinted"));
    EXPECT_FALSE(game.shown("NewBest"));
    EXPECT_EQ(game.prefs().getInt("best_4x4").value_or(0), stored);
    EXPECT_EQ(game.textOf("BestNote"), stored ? "Best 16:40" : "No best yet");
    std::vector<Records::Attempt> kept = Records::attempts();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].hinted);
    EXPECT_TRUE(kept[0].mirroring);
  }
}

TEST(ChallengeAtHand, TheAttemptsAfterTheTourStayFourOrFiveAtRandomWithMirroring) {
  Driver game;
  // A choice made earlier in the run does not carry over to the tour's challenge.
  GameState::current().challengeSide = 7;
  GameState::current().challengeMirroring = false;
  game.load("Levels");
  game.step();
  ASSERT_TRUE(game.anyObject("Victory"));
  game.anyObject("Victory")->SetActive(true);
  game.step();
  ASSERT_TRUE(game.tap("ChallengeButton"));
  ASSERT_TRUE(game.stepUntil([&] { return board(game) && !game.tagged("btn").empty(); }, 120));
  EXPECT_FALSE(game.shown("ChallengeStart"));
  const int tiles = static_cast<int>(game.tagged("btn").size());
  EXPECT_TRUE(tiles == 16 || tiles == 25) << tiles;
  EXPECT_TRUE(board(game)->mirroring);
}

TEST(ChallengeAtHand, StoredAttemptsReadWithTheirSizeAndMarksAndOddOnesAreLeftOut) {
  struct Case {
    const char *stored;
    size_t kept;
  };
  const Case cases[] = {
      {"3 12 2026-12-24;7 80 2026-12-24 plain;5 30 2026-12-25 hinted", 3},
      {"6 40 2026-12-24 plain hinted", 1},
      {"4 12 2026-12-24 hinted plain", 0}, // marks in the wrong order
      {"8 12 2026-12-24", 0},
      {"2 12 2026-12-24", 0},
      {"4 12 2026-12-24 mirrored", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    Driver game;
    game.prefs().setString("attempts", c.stored);
    EXPECT_EQ(Records::attempts().size(), c.kept);
  }
  Driver game;
  game.prefs().setString("attempts", "6 40 2026-12-24 plain hinted");
  Records::Attempt a = Records::attempts().at(0);
  EXPECT_EQ(a.size, 6);
  EXPECT_EQ(a.seconds, 40);
  EXPECT_FALSE(a.mirroring);
  EXPECT_TRUE(a.hinted);
}

// The built game's own player, back after a tour, reaches every new screen: the records'
// countries, a country played again from the map (the saved level kept), the challenge's start.
TEST(ChallengeAtHand, TheBuiltInPlayerBackAfterATourReachesEveryNewScreen) {
  Driver game;
  game.prefs().setInt("seen", 1);
  game.prefs().setString("_gdpr", "1");
  game.prefs().setInt("tours", 1);
  game.prefs().setInt("level", 3);
  for (const char *code : {"level_01", "level_02", "level_03"})
    game.prefs().setInt(std::string("stars_") + code, 3);
  const std::string dir = game.dataDir() + "/run";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(game.dataDir() + "/settings.db", dir + "/settings.db");
  GameOutput run = RunCommand(std::string("'") + PLV_GAME_EXE +
                              "' --headless --autoplay --trace --seed 3 --frames 4000" +
                              " --data-dir '" + dir + "' 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> seen;
  for (const std::string &line : run.lines())
    if (auto at = line.find(' ', 6); line.rfind("frame ", 0) == 0 && at != std::string::npos)
      seen.push_back(line.substr(at + 1));
  auto index = [&](const std::string &event) {
    auto it = std::find(seen.begin(), seen.end(), event);
    return it == seen.end() ? -1 : static_cast<int>(it - seen.begin());
  };
  const char *inOrder[] = {"show CountryRecordsPanel", "press Replay0", "show Level",
                           "show ChallengeStart", "press StartButton"};
  int last = -1;
  for (const char *event : inOrder) {
    const int at = index(event);
    EXPECT_GT(at, last) << event;
    last = std::max(last, at);
  }
  EXPECT_EQ(index("save level=4"), -1) << "the replay moved the saved level";
}
