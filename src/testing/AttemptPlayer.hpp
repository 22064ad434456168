// AttemptPlayer: plays a verified challenge attempt in this process with the game's own
// scene, tapping each number's tile in turn, and returns the recording the game would send.
// For the server's tests and its load benchmark.
#pragma once

#include "leaderboard/AttemptRecording.hpp"

#include <string>

namespace plv {

// `framesBetweenTaps`: frames from one release to the next press. Empty recording (no
// frames) when the board could not be played. `endState`, when given, gets how the attempt
// ended (WorldBoards::endState).
AttemptRecording PlayVerifiedAttempt(const std::string &attempt, uint64_t seed, int size,
                                     int framesBetweenTaps = 8, std::string *endState = nullptr);

} // namespace plv
