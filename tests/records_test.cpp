// Records: best challenge times, the recent wins, per-country scores and stars, the tour, and
// the records screen that shows them; each reached as a player reaches it.
#include "challenge/ChallengeBoard.hpp"
#include "home/CountryPlaces.hpp"
#include "levelflow/Records.hpp"
#include "platform/GlobeMap.hpp"
#include "quiz/CountryQuiz.hpp"
#include "scenes/Content.hpp"
#include "scenes/Palette.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"
#include "LevelsGame.hpp"

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sys/wait.h>

using namespace plv;

namespace {

ChallengeBoard *board(const Driver &game) {
  GameObject *o = game.anyObject("ChallengeBoard");
  return o ? o->GetComponent<ChallengeBoard>() : nullptr;
}

// Loads the challenge and taps its numbers in order, `gap` seconds apart, to the win card.
void winChallenge(Driver &game, float gap = 0.25f) {
  game.load("Challenge");
  game.step();
  for (int n = GameState::current().challengeNextNumber;
       n < GameState::current().challengeWinNumber; ++n) {
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    game.seconds(gap);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("WinPanel"); }, 120));
}

// The card's time, in whole seconds.
int cardSeconds(const Driver &game) {
  std::string t = game.textOf("Board");
  return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
}

// A panel is on the screen from its "show" line of the trace to its "hide" line.
bool onScreen(const Driver &game, const std::string &panel) {
  bool on = false;
  for (const std::string &e : game.events())
    on = e == "show " + panel ? true : (e == "hide " + panel ? false : on);
  return on;
}

// The home scene of a player past the consent question, with the records screen open.
void openRecords(Driver &game) {
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.seconds(1.5f); // the menu glides in
  ASSERT_TRUE(game.tap("LeaderBoardButton"));
  game.step();
  ASSERT_TRUE(onScreen(game, "RecordsPanel"));
}

} // namespace

TEST(ChallengeRecords, NewBestShowsOnlyWhenItIsOneBesideTheOldBest) {
  struct Case {
    int stored; // 0: no best yet
    bool newBest;
    const char *note; // with %s for the grid, %t for the stored best's reading
  };
  for (Case c : {Case{0, true, "Your first %s time"}, Case{1000, true, "Old best: 16:40"},
                 Case{1, false, "Best on %s: 00:01"}}) {
    SCOPED_TRACE(c.stored);
    Driver game;
    Random::seed(5);
    if (c.stored)
      for (const char *key : {"best_4x4", "best_5x5"})
        game.prefs().setInt(key, c.stored);
    winChallenge(game);
    const int size = board(game)->gridSize == 25 ? 5 : 4;
    const std::string key = "best_" + std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(game.shown("NewBest"), c.newBest);
    std::string note = c.note;
    if (auto at = note.find("%s"); at != std::string::npos)
      note.replace(at, 2, std::to_string(size) + "\u00a0\u00d7\u00a0" + std::to_string(size));
    EXPECT_EQ(game.textOf("BestNote"), note);
    EXPECT_TRUE(game.shown("BestNote"));
    // The best kept is the time the card shows.
    EXPECT_EQ(*game.prefs().getInt(key), c.newBest ? cardSeconds(game) : c.stored);
  }
}

TEST(ChallengeRecords, ASecondSlowerWinIsNoNewBestAndEveryWinJoinsTheLastTwenty) {
  Driver game;
  Random::seed(5);
  // Twenty older wins, 10 s to 29 s; the oldest goes when the next one comes.
  std::string list;
  for (int k = 0; k < 20; ++k)
    list += (k ? ";" : "") + std::string("5 ") + std::to_string(10 + k) + " 2025-01-01";
  game.prefs().setString("attempts", list);
  winChallenge(game, 0.1f);
  const int size = board(game)->gridSize == 25 ? 5 : 4;
  const int first = cardSeconds(game);
  ASSERT_TRUE(game.shown("NewBest")) << "nothing stored for this size: a first best";

  Random::seed(5); // the same grid size again, to compare
  ASSERT_TRUE(game.tap("PlayAgainButton"));
  ASSERT_TRUE(game.stepUntil([&] { return !game.tagged("btn").empty(); }, 300));
  ASSERT_EQ(board(game)->gridSize, size * size);
  for (int n = GameState::current().challengeNextNumber;
       n < GameState::current().challengeWinNumber; ++n) {
    ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    game.seconds(0.5f);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("WinPanel"); }, 120));
  EXPECT_GT(cardSeconds(game), first);
  EXPECT_FALSE(game.shown("NewBest"));

  std::vector<Records::Attempt> kept = Records::attempts();
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front().seconds, 12) << "the two oldest made room";
  const std::regex date(R"(\d{4}-\d{2}-\d{2})");
  for (size_t k = 18; k < 20; ++k) {
    EXPECT_EQ(kept[k].size, size);
    EXPECT_TRUE(std::regex_match(kept[k].date, date)) << kept[k].date;
  }
  EXPECT_EQ(kept[18].seconds, first);
  EXPECT_EQ(kept[19].seconds, cardSeconds(game));
}

TEST(CountryRecords, ALevelKeepsItsBestScoreAndMostStarsAndTheCardShowsTheBest) {
  fixture::LevelsGame game;
  game.prefs().setInt("score_level_1", 500);
  game.prefs().setInt("stars_level_1", 2);
  game.toBoard();
  game.winBoard();
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Quizz"); }, 600));
  game.seconds(1);
  const int score = GameState::current().score;
  ASSERT_GT(score, 0);
  ASSERT_LT(score, 500);
  ASSERT_TRUE(game.tap(game.find<CountryQuiz>()->rightAnswer));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("NextButton"); }, 300));
  EXPECT_EQ(game.textOf("Score"), std::to_string(score));
  EXPECT_EQ(game.textOf("MaxScore"), "500") << "the country's best, not this round's";
  EXPECT_EQ(*game.prefs().getInt("score_level_1"), 500);
  EXPECT_EQ(*game.prefs().getInt("stars_level_1"), 3) << "the per-tap bar never ran out";
}

TEST(BadRecords, AreLeftOutWithOneWarningAndNeverShown) {
  struct Case {
    const char *key;
    bool isInt;
    long long number;
    const char *string;
  };
  const Case cases[] = {
      {"best_4x4", true, -5, ""},
      {"best_4x4", true, 0, ""},
      {"best_5x5", false, 0, "fast"},
      {"attempts", false, 0, "garbage"},
      {"attempts", false, 0, "4 12 2026-12-24;4 12 2026-13-40"},
      {"attempts", false, 0, "4 -3 2026-12-24"},
      {"attempts", false, 0, "8 12 2026-12-24"},
      {"attempts", true, 3, ""},
      {"stars_level_01", true, -1, ""},
      {"stars_level_01", true, 7, ""},
      {"score_level_01", false, 0, "lots"},
      {"tours", true, -2, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + (c.isInt ? std::to_string(c.number) : c.string));
    Driver game;
    c.isInt ? game.prefs().setInt(c.key, c.number) : game.prefs().setString(c.key, c.string);
    openRecords(game);
    EXPECT_EQ(game.textOf("Best4"), "-");
    EXPECT_EQ(game.textOf("Best5"), "-");
    EXPECT_TRUE(game.shown("NoAttempts"));
    EXPECT_FALSE(game.shown("Bar0"));
    EXPECT_EQ(game.textOf("TourProgress"), "0 / 50 countries");
    EXPECT_EQ(game.textOf("StarsTotal"), "0 / 150 stars");
    EXPECT_EQ(game.textOf("ToursDone"), "0 tours completed");
    // Closed and opened again: still one warning for the key.
    ASSERT_TRUE(game.tap("RecordsCloseButton"));
    ASSERT_TRUE(game.tap("LeaderBoardButton"));
    game.step();
    int warnings = 0;
    for (const std::string &line : Debug::lines())
      warnings += line.rfind(std::string("Records: the stored ") + c.key + " ", 0) == 0;
    EXPECT_EQ(warnings, 1);
  }
}

TEST(BadRecords, AWinReplacesAnAttemptListThatDoesNotParse) {
  Driver game;
  game.prefs().setString("attempts", "4 12 yesterday");
  winChallenge(game);
  std::vector<Records::Attempt> kept = Records::attempts();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].seconds, cardSeconds(game));
}

TEST(BadRecords, CountsAtTheirBoundStayThereAndNegativeOnesStartFromNothing) {
  struct Case {
    long long stored;
    int after; // tours after one more tour
  };
  for (auto c : {Case{INT_MAX, INT_MAX}, Case{INT_MAX - 1LL, INT_MAX}, Case{5000000000LL, 1},
                 Case{-2147483648LL, 1}, Case{4, 5}}) {
    Driver game;
    game.prefs().setInt("tours", c.stored);
    Records::addTour();
    EXPECT_EQ(game.prefs().getInt("tours"), c.after) << c.stored;
    EXPECT_EQ(Records::toursDone(), c.after) << c.stored;
  }
}

TEST(RecordsScreen, ShowsBestTimesTheChartTheTourAndTheStars) {
  Driver game;
  game.prefs().setInt("best_4x4", 12);
  game.prefs().setInt("best_5x5", 75);
  game.prefs().setString("attempts", "4 12 2026-12-20;5 75 2026-12-21;4 30 2026-12-22");
  // The shipped codes are level_01 ... level_50.
  game.prefs().setInt("stars_level_01", 3);
  game.prefs().setInt("stars_level_02", 2);
  game.prefs().setInt("tours", 1);
  openRecords(game);
  // Texts are told their message as they are made: no catalogue look-up of an empty id.
  EXPECT_EQ(Debug::count("no message \"\" in the catalogue"), 0);
  EXPECT_EQ(game.textOf("Best4"), "00:12");
  EXPECT_EQ(game.textOf("Best5"), "01:15");
  EXPECT_FALSE(game.shown("NoAttempts"));
  EXPECT_EQ(game.textOf("ChartTop"), "01:15");
  // Oldest on the left, as tall as its time against the slowest.
  auto height = [&](const char *bar) {
    return game.object(bar)->GetComponent<RectTransform>()->sizeDelta.y;
  };
  EXPECT_NEAR(height("Bar1"), 150, 0.01f);
  EXPECT_NEAR(height("Bar0"), 150 * 12 / 75.0f, 0.01f);
  EXPECT_NEAR(height("Bar2"), 150 * 30 / 75.0f, 0.01f);
  EXPECT_FALSE(game.shown("Bar3"));
  EXPECT_EQ(game.textOf("TourProgress"), "2 / 50 countries");
  EXPECT_EQ(game.textOf("StarsTotal"), "5 / 150 stars");
  EXPECT_EQ(game.textOf("ToursDone"), "1 tour completed");
  // On the world map, the countries done are marked in orange, the others pale.
  auto mark = [&](const char *place) { return game.object(place)->GetComponent<Image>()->color; };
  EXPECT_EQ(mark("Place0"), palette::Accent);
  EXPECT_EQ(mark("Place1"), palette::Accent);
  EXPECT_EQ(mark("Place2"), Color::Hex(0xffffff, 0.55f));
  ASSERT_TRUE(game.tap("RecordsCloseButton"));
  game.step();
  EXPECT_FALSE(onScreen(game, "RecordsPanel"));
}

// The built game tours the world and wins three challenges or more with its built-in player; the
// records screen then reads what its trace saved.
TEST(RecordsScreen, AfterATourAndThreeChallengeWinsShowsWhatTheTraceSaved) {
  Driver game;
  const std::string dir = game.dataDir() + "/run";
  std::filesystem::create_directories(dir);
  const std::string command = std::string("'") + PLV_GAME_EXE +
                              "' --headless --autoplay --trace --seed 3 --frames 90000" +
                              " --data-dir '" + dir + "' 2>/dev/null";
  std::map<std::string, std::string> saved; // the last value of each key
  int wins = 0;
  GameOutput run = RunCommand(command);
  const std::regex save(R"(frame \d+ save ([^=]+)=(.*))");
  for (const std::string &line : run.lines()) {
    std::smatch m;
    if (std::regex_match(line, m, save)) {
      saved[m[1]] = m[2];
      wins += m[1] == "attempts";
    }
  }
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_GE(wins, 3) << "the run ends after the third win";
  ASSERT_LE(wins, 20);
  ASSERT_EQ(saved["tours"], "1");

  int stars = 0, countries = 0;
  for (auto &[key, value] : saved)
    if (key.rfind("stars_", 0) == 0) {
      stars += std::stoi(value);
      ++countries;
    }
  auto reading = [&](const char *key) {
    if (!saved.count(key))
      return std::string("-");
    return ChallengeBoard::Reading(std::stof(saved[key]));
  };

  std::filesystem::copy_file(dir + "/settings.db", game.dataDir() + "/settings.db",
                             std::filesystem::copy_options::overwrite_existing);
  game.reopenStore();
  openRecords(game);
  EXPECT_EQ(countries, 50);
  EXPECT_EQ(game.textOf("TourProgress"), std::to_string(countries) + " / 50 countries");
  EXPECT_EQ(game.textOf("StarsTotal"), std::to_string(stars) + " / 150 stars");
  EXPECT_EQ(game.textOf("ToursDone"), "1 tour completed");
  EXPECT_EQ(game.textOf("Best4"), reading("best_4x4"));
  EXPECT_EQ(game.textOf("Best5"), reading("best_5x5"));
  for (int k = 0; k < 20; ++k)
    EXPECT_EQ(game.shown("Bar" + std::to_string(k)), k < wins) << k;
}

TEST(RecordsScreen, EveryCountryOfTheTourHasAPlaceOnTheGlobesLand) {
  Driver game;
  GlobeMap world;
  std::string error;
  ASSERT_TRUE(world.load(std::string(PLV_CONTENT_DIR) + "/globe/world.bin", error)) << error;
  world.buildMask(1440);
  for (const LevelRecord &level : Content::get().levels) {
    auto place = CountryPlaces::of(CountryPlaces::codeOfFlag(level.flag.key));
    ASSERT_TRUE(place) << level.name;
    // Small islands are a few texels of the mask: land within a degree will do.
    float land = 0;
    for (float dlat : {-1.0f, 0.0f, 1.0f})
      for (float dlon : {-1.0f, 0.0f, 1.0f})
        land = std::max(land, world.landAt(place->lat + dlat, place->lon + dlon));
    EXPECT_GT(land, 0.5f) << level.name << " at " << place->lat << ", " << place->lon;
  }
}
