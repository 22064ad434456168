#include "leaderboard/DailyBoard.hpp"
#include "platform/Random.hpp"

#include <chrono>
#include <cstdio>

namespace plv {

namespace {
// Mixed into the day's number, so that the day's seed is not a seed any other draw uses.
constexpr uint64_t kDailySalt = 0x706c76'6461696cull;

bool digits(const std::string &s, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9')
      return false;
  return true;
}
} // namespace

std::optional<DailyBoard> DailyBoard::of(const std::string &day) {
  using namespace std::chrono;
  if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !digits(day, 0, 4) ||
      !digits(day, 5, 2) || !digits(day, 8, 2))
    return std::nullopt;
  const year_month_day date{year{std::stoi(day.substr(0, 4))},
                            month{static_cast<unsigned>(std::stoi(day.substr(5, 2)))},
                            std::chrono::day{static_cast<unsigned>(std::stoi(day.substr(8, 2)))}};
  if (!date.ok() || date.year() < year{1970})
    return std::nullopt;
  DailyBoard b;
  b.day = day;
  b.dayNumber = sys_days{date}.time_since_epoch().count();
  RandomStream draws(kDailySalt ^ static_cast<uint64_t>(b.dayNumber));
  const uint64_t high = draws.next();
  const uint64_t low = draws.next();
  // 53 bits, like the server's seeds: exact in every JSON reader.
  b.seed = ((high << 32) | low) & ((1ull << 53) - 1);
  b.size = draws.range(0, 2) == 0 ? 4 : 5;
  return b;
}

std::string DailyBoard::dayAt(long long unixMs) {
  using namespace std::chrono;
  // Whole days down, also before 1970 (a clock set wrong).
  long long days = unixMs / 86400000 - (unixMs % 86400000 < 0 ? 1 : 0);
  const year_month_day date{sys_days{std::chrono::days{days}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string DailyBoard::today() {
  using namespace std::chrono;
  return dayAt(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace plv
