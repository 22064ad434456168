// AttemptReplay: plays a recorded verified challenge attempt again, headless, with the game's
// own scene, board and rules: the board from the attempt's seed, the recorded input at its
// frames, each frame with its recorded time. The server replays what players send with it,
// and the game's --replay does the same on the desktop, so a recording made in one build can
// be checked in another. Needs the content loaded and the scenes registered; leaves the
// engine as a fresh process has it.
#pragma once

#include "leaderboard/AttemptRecording.hpp"

#include <string>

namespace plv {

struct ReplayOutcome {
  bool won = false;
  std::string reason;   // why it is not a win with the recorded time; empty when it is
  int seconds = 0;      // the replay's time, as the win card shows it
  std::string endState; // the board, the winning frame and the clock (WorldBoards::endState)
};

ReplayOutcome ReplayAttempt(const AttemptRecording &r);

} // namespace plv
