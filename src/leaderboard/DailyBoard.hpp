// DailyBoard: the board of a UTC day, the same for every player: its seed and grid side
// follow from the date alone, drawn with the game's own generator, so that the game offline,
// the browser and the server all lay out the same board for the same day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plv {

struct DailyBoard {
  std::string day; // YYYY-MM-DD, UTC
  uint64_t seed = 0;
  int size = 4;            // 4 or 5: the grid's side
  long long dayNumber = 0; // days since 1970-01-01

  // The board of `day`; none when it is not a date written YYYY-MM-DD from 1970 on.
  static std::optional<DailyBoard> of(const std::string &day);
  // The UTC day of a moment in milliseconds since 1970, as YYYY-MM-DD.
  static std::string dayAt(long long unixMs);
  // Today in UTC by the system clock.
  static std::string today();
};

} // namespace plv
