// AttemptRecording: what the game sends when a verified challenge attempt ends, and what the
// server replays. The input is an input script (the --record format: "<frame> down x y",
// "<frame> up x y", ...), with frames counted from the one that laid out the tiles; `frames`
// holds the time of every frame after it, in seconds, the last being the winning tap's.
// A daily attempt names its day; one played offline has an id the device made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plv {

struct AttemptRecording {
  std::string attempt; // the id the server handed out
  uint64_t seed = 0;
  int size = 4;    // 4 or 5: the grid's side
  int seconds = 0; // the time the win card shows, in whole seconds
  int screenW = 0, screenH = 0;
  std::vector<float> frames;
  std::string input;
  std::string daily; // YYYY-MM-DD: an attempt on that day's board; empty: not a daily one

  std::string toJson() const;
  // Empty on success, else what is wrong with the text.
  static std::string fromJson(const std::string &text, AttemptRecording &out);
};

} // namespace plv
