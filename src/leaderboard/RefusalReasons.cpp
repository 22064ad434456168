/*
 * Turns a refusal's text into a catalogue key by comparing its beginning with a fixed table. The
 * table leans on wording made elsewhere, such as CheckDisplayName's messages and the status line
 * of WorldBoards: reword one there and its entry here must follow, or the player gets the generic
 * line.
 */
#include "leaderboard/RefusalReasons.hpp"

#include <array>
#include <utility>

namespace plv {

namespace {
// By how the reason starts: the server's words, the device's name check's and the game's.
constexpr std::array<std::pair<const char *, const char *>, 22> kReasons = {{
    {"the time does not match", "leaders.why_time"},
    {"the replay does not win", "leaders.why_taps"},
    {"the recording goes on after the win", "leaders.why_taps"},
    {"the seed is not", "leaders.why_board"},
    {"the grid size is not", "leaders.why_board"},
    {"the board could not be laid out", "leaders.why_board"},
    {"the recording is of another attempt", "leaders.why_board"},
    {"the attempt was already used", "leaders.why_used"},
    {"the recording is longer than the time", "leaders.why_clock"},
    {"a frame time no real frame", "leaders.why_clock"},
    {"the recording is too long", "leaders.why_long"},
    {"too many", "leaders.why_busy"},
    {"no such player", "leaders.why_player"},
    {"the secret does not match", "leaders.why_player"},
    {"the attempt is another player's", "leaders.why_player"},
    {"no such attempt", "leaders.why_used"},
    {"the store is not answering", "leaders.why_server"},
    {"the server failed", "leaders.why_server"},
    {"the server answered 5", "leaders.why_server"},
    {"a name holds only", "player.why_chars"},
    {"a name is 3 to 20", "player.why_length"},
    {"that name is taken", "player.why_taken"},
}};
} // namespace

std::string RefusalKey(const std::string &reason, const std::string &generic) {
  // The first entry that matches wins, so a longer start must stand before a shorter one it
  // contains. "the server answered 503" matches the entry ending in 5; "the server answered 409"
  // matches none and gives `generic`.
  for (const auto &[start, key] : kReasons)
    if (reason.rfind(start, 0) == 0)
      return key;
  return generic;
}

} // namespace plv
