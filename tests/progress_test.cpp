// The records screen for a returning player: the best challenge times per side and mode, the
// countries done with their stars and best times (sorted by either, a page at a time), and the
// streak of days played, kept defensively; each reached as a player reaches it.
#include "challenge/ChallengeBoard.hpp"
#include "levelflow/Records.hpp"
#include "quiz/CountryQuiz.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

using namespace plv;

namespace {

void openRecords(Driver &game) {
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.seconds(1.5f);
  ASSERT_TRUE(game.tap("LeaderBoardButton"));
  game.step();
}

void openCountries(Driver &game) {
  openRecords(game);
  ASSERT_TRUE(game.tap("CountriesButton"));
  game.step();
}

// The names on the shown rows of the countries' page, top to bottom.
std::vector<std::string> rowNames(const Driver &game) {
  std::vector<std::string> out;
  for (int k = 0; k < 10; ++k) {
    GameObject *row = game.object("CountryRow" + std::to_string(k));
    if (row)
      out.push_back(row->child("Name")->GetComponent<Text>()->text);
  }
  return out;
}

} // namespace

TEST(ProgressRecords, TheRecordsShowTheBestOfEverySideInEachModeApart) {
  Driver game;
  game.prefs().setInt("best_3x3", 5);
  game.prefs().setInt("best_4x4", 12);
  game.prefs().setInt("best_plain_7x7", 95);
  game.prefs().setInt("best_plain_6x6", -3); // left out, never shown
  openRecords(game);
  EXPECT_EQ(game.textOf("Best3"), "00:05");
  EXPECT_EQ(game.textOf("Best4"), "00:12");
  EXPECT_EQ(game.textOf("Best7"), "-");
  EXPECT_EQ(game.textOf("BestPlain7"), "01:35");
  EXPECT_EQ(game.textOf("BestPlain6"), "-");
  EXPECT_EQ(game.textOf("BestPlain3"), "-");
  EXPECT_EQ(game.logged("Records: the stored best_plain_6x6 is left out (out of range: -3)"), 1);
}

TEST(ProgressRecords, TheCountriesPageSortsByTimeOrByStarsAPageAtATime) {
  Driver game;
  // The shipped codes are level_01 ... level_50: France, Italy, Japan, Brazil, ...
  const struct {
    const char *code;
    int stars, seconds; // 0: untimed
  } done[] = {{"level_01", 2, 30}, {"level_02", 3, 0}, {"level_03", 3, 9}, {"level_04", 2, 9}};
  for (auto d : done) {
    game.prefs().setInt(std::string("stars_") + d.code, d.stars);
    if (d.seconds)
      game.prefs().setInt(std::string("time_") + d.code, d.seconds);
  }
  openCountries(game);
  EXPECT_TRUE(game.shown("CountryRecordsPanel"));
  EXPECT_FALSE(game.shown("NoCountries"));
  // Fastest first, a tie in tour order, the untimed last.
  EXPECT_EQ(rowNames(game), (std::vector<std::string>{"Japan", "Brazil", "France", "Italy"}));
  EXPECT_EQ(game.textOf("Page"), "1 / 1");
  GameObject *first = game.object("CountryRow0");
  EXPECT_EQ(first->child("Time")->GetComponent<Text>()->text, "00:09");
  EXPECT_EQ(game.object("CountryRow3")->child("Time")->GetComponent<Text>()->text, "-");
  // Brazil's third star is faint.
  Color faint = game.object("CountryRow1")->child("Star3")->GetComponent<Image>()->color;
  EXPECT_LT(faint.a, 0.5f);
  EXPECT_EQ(game.object("CountryRow1")->child("Star2")->GetComponent<Image>()->color,
            Color::White());

  ASSERT_TRUE(game.tap("SortByStars"));
  EXPECT_EQ(rowNames(game), (std::vector<std::string>{"Japan", "Italy", "Brazil", "France"}));
}

TEST(ProgressRecords, TwelveCountriesTakeTwoPagesAndTheButtonsStopAtTheEnds) {
  Driver game;
  for (int i = 1; i <= 12; ++i) {
    std::string code = (i < 10 ? "level_0" : "level_") + std::to_string(i);
    game.prefs().setInt("stars_" + code, 3);
    game.prefs().setInt("time_" + code, 100 - i); // the later, the faster
  }
  openCountries(game);
  EXPECT_EQ(game.textOf("Page"), "1 / 2");
  EXPECT_FALSE(game.object("PreviousPage")->GetComponent<Button>()->interactable);
  ASSERT_TRUE(game.tap("NextPage"));
  EXPECT_EQ(game.textOf("Page"), "2 / 2");
  EXPECT_EQ(rowNames(game).size(), 2u);
  EXPECT_FALSE(game.object("NextPage")->GetComponent<Button>()->interactable);
  ASSERT_TRUE(game.tap("PreviousPage"));
  EXPECT_EQ(rowNames(game).size(), 10u);
  ASSERT_TRUE(game.tap("CountryRecordsCloseButton"));
  game.step();
  EXPECT_TRUE(game.shown("RecordsCloseButton")) << "back on the records";
}

TEST(ProgressRecords, NoCountryDoneSaysSo) {
  Driver game;
  openCountries(game);
  EXPECT_TRUE(game.shown("NoCountries"));
  EXPECT_TRUE(rowNames(game).empty());
}

TEST(Streak, DaysInARowCountOnceEachAndABreakStartsAgain) {
  struct Step {
    const char *day;
    int streak; // after a board finished that day
  };
  Driver game;
  const Step steps[] = {{"2026-12-30", 1}, {"2026-12-30", 1}, {"2026-12-31", 2},
                        {"2027-01-01", 3}, {"2027-01-03", 1}, {"2027-01-04", 2}};
  for (Step s : steps) {
    Records::dateForTests = s.day;
    Records::addDayPlayed();
    EXPECT_EQ(Records::streak(), s.streak) << s.day;
  }
  // Shown the next day it still stands; a day later it is gone.
  Records::dateForTests = "2027-01-05";
  EXPECT_EQ(Records::streak(), 2);
  Records::dateForTests = "2027-01-06";
  EXPECT_EQ(Records::streak(), 0);
}

TEST(Streak, FinishingABoardOrAChallengeCountsTheDayAndTheRecordsShowIt) {
  {
    fixture::LevelsGame game;
    game.prefs().setInt("streak", 4);
    game.prefs().setString("streak_day", "2026-12-23");
    game.toBoard();
    Records::dateForTests = "2026-12-24"; // a scene load forgets a date set before it
    game.winBoard();
    EXPECT_EQ(game.prefs().getInt("streak").value_or(0), 5);
    EXPECT_EQ(game.prefs().getString("streak_day").value_or(""), "2026-12-24");
  }
  Driver game;
  game.prefs().setInt("streak", 5);
  game.prefs().setString("streak_day", "2026-12-24");
  game.load("Challenge");
  game.step();
  Records::dateForTests = "2026-12-25";
  for (int n = GameState::current().challengeNextNumber;
       n < GameState::current().challengeWinNumber; ++n)
    ASSERT_TRUE(game.tap(std::to_string(n)));
  EXPECT_EQ(game.prefs().getInt("streak").value_or(0), 6);
  openRecords(game);
  Records::dateForTests = "2026-12-25";
  ASSERT_TRUE(game.tap("RecordsCloseButton"));
  ASSERT_TRUE(game.tap("LeaderBoardButton")); // refreshed on that day
  EXPECT_EQ(game.textOf("Streak"), "6 days in a row");
}

TEST(Streak, AStoredStreakThatDoesNotReadIsLeftOutOnceAndStartsAgain) {
  struct Case {
    bool isInt;
    long long days;
    const char *daysText, *day;
  };
  const Case cases[] = {
      {true, 0, "", "2026-12-24"}, {true, -3, "", "2026-12-24"}, {false, 0, "many", "2026-12-24"},
      {true, 4, "", "yesterday"},  {true, 4, "", "2026-02-31x"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.daysText) + std::to_string(c.days) + " " + c.day);
    Driver game;
    c.isInt ? game.prefs().setInt("streak", c.days) : game.prefs().setString("streak", c.daysText);
    game.prefs().setString("streak_day", c.day);
    openRecords(game);
    Records::dateForTests = "2026-12-25";
    EXPECT_EQ(game.textOf("Streak"), "No streak yet");
    int warnings = 0;
    for (const std::string &line : Debug::lines())
      warnings += line.rfind("Records: the stored streak", 0) == 0;
    EXPECT_EQ(warnings, 1);
    Records::addDayPlayed();
    EXPECT_EQ(Records::streak(), 1);
  }
}
