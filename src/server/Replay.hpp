// Replay: checks a recorded challenge attempt against the server's bounds, then plays it again
// headless with the game's own scene, board and rules (app/AttemptReplay), and says whether it
// wins, and in what time. One replay at a time per process: the engine is one world.
#pragma once

#include "leaderboard/AttemptRecording.hpp"

#include <mutex>
#include <string>

namespace plv::server {

struct ReplayLimits {
  size_t mostFrames = 72000; // ten minutes at 120 frames a second
  size_t mostInputBytes = 256 * 1024;
  float longestFrame = 0.25f; // seconds; a real frame is never longer (the game clamps)
};

struct Verdict {
  bool verified = false;
  std::string reason; // why not
  int seconds = 0;    // the replay's time, as the win card shows it
};

class Replayer {
public:
  // Loads the game's content; throws std::runtime_error when it cannot.
  explicit Replayer(const std::string &contentDir);
  // Checks what can be checked without playing, then plays. `wallSeconds`: the time since
  // the attempt was handed out.
  Verdict verify(const AttemptRecording &r, double wallSeconds, const ReplayLimits &limits = {});

private:
  Verdict play(const AttemptRecording &r);
  std::mutex mutex_;
};

} // namespace plv::server
