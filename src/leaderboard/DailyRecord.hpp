// DailyRecord: this device's first finished daily board of a day, kept in the store as
// "daily_day" (YYYY-MM-DD, UTC) and "daily_seconds" (the time the win card showed). The
// challenge's start shows it on the Daily button; an offline daily is queued only when it is
// the day's first.
#pragma once

#include <optional>
#include <string>

namespace plv {

struct DailyRecord {
  // The time of the first daily won on `day`, if there is one.
  static std::optional<int> secondsOn(const std::string &day);
  // A daily won on `day`: kept when it is that day's first.
  static void note(const std::string &day, int seconds);
};

} // namespace plv
