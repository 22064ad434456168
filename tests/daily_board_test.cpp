// The day's board: the same seed and side for a date on every build, from the game's own
// generator, and only dates written YYYY-MM-DD taken.
#include "leaderboard/DailyBoard.hpp"
#include "platform/Random.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace plv;

TEST(DailyBoard, ADateGivesOneBoardEverywhereAndTheDaysDiffer) {
  // Pinned: the desktop, the browser and the server all lay out this board on this day; a
  // change here changes every player's board of the day.
  std::optional<DailyBoard> christmas = DailyBoard::of("2026-12-25");
  ASSERT_TRUE(christmas);
  EXPECT_EQ(christmas->dayNumber, 20812);
  EXPECT_EQ(christmas->seed, 7831305176932362ull);
  EXPECT_EQ(christmas->size, 5);
  EXPECT_EQ(DailyBoard::of("2027-01-01")->seed, 1392140000808241ull);
  std::set<uint64_t> seeds;
  std::set<int> sides;
  for (int d = 1; d <= 28; ++d) {
    char day[11];
    std::snprintf(day, sizeof day, "2027-02-%02d", d);
    std::optional<DailyBoard> b = DailyBoard::of(day);
    ASSERT_TRUE(b) << day;
    EXPECT_EQ(b->day, day);
    EXPECT_LT(b->seed, 1ull << 53);
    seeds.insert(b->seed);
    sides.insert(b->size);
  }
  EXPECT_EQ(seeds.size(), 28u);
  EXPECT_EQ(sides, (std::set<int>{4, 5}));
}

TEST(DailyBoard, OnlyRealDatesAreDaysAndMomentsFallOnTheirUtcDay) {
  for (const char *bad : {"", "2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-1-01",
                          "2026-01-1", "26-01-01", "2026/01/01", "2026-01-01 ", "abcd-ef-gh",
                          "1969-12-31", "+026-01-01", "2026-01-0a"})
    EXPECT_FALSE(DailyBoard::of(bad)) << bad;
  for (const char *good : {"2028-02-29", "1970-01-01", "2026-12-31"})
    EXPECT_TRUE(DailyBoard::of(good)) << good;

  struct Moment {
    long long ms;
    const char *day;
  };
  for (const Moment &m :
       {Moment{0, "1970-01-01"}, Moment{86399999, "1970-01-01"}, Moment{86400000, "1970-01-02"},
        Moment{-1, "1969-12-31"}, Moment{20812LL * 86400000 + 43200000, "2026-12-25"}})
    EXPECT_EQ(DailyBoard::dayAt(m.ms), m.day) << m.ms;
  EXPECT_TRUE(DailyBoard::of(DailyBoard::today()));
}

TEST(DailyBoard, AStreamOfItsOwnDrawsWhatTheEnginesGeneratorDrawsAndLeavesItAlone) {
  Random::seed(77);
  RandomStream own(77);
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(own.range(0, 1000 + i), Random::Range(0, 1000 + i)) << i;
  // The day's draws do not move the engine's stream.
  Random::seed(5);
  const int first = Random::Range(0, 1 << 30);
  Random::seed(5);
  DailyBoard::of("2026-12-25");
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}
