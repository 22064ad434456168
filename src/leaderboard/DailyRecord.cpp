/*
 * Keeps one stored day with its time; note() asks secondsOn() first, so a day's later wins change
 * nothing.
 */
#include "leaderboard/DailyRecord.hpp"
#include "platform/Engine.hpp"

namespace plv {

std::optional<int> DailyRecord::secondsOn(const std::string &day) {
  if (day.empty() || PlayerPrefs::GetString("daily_day") != day)
    return std::nullopt;
  const int seconds = PlayerPrefs::GetInt("daily_seconds");
  // A hand-edited store: no time a game shows.
  if (seconds < 0 || seconds > 24 * 3600)
    return std::nullopt;
  return seconds;
}

void DailyRecord::note(const std::string &day, int seconds) {
  if (secondsOn(day))
    return;
  // The day goes in last: it is what secondsOn() checks before it trusts the seconds.
  PlayerPrefs::SetInt("daily_seconds", seconds);
  PlayerPrefs::SetString("daily_day", day);
}

} // namespace plv
