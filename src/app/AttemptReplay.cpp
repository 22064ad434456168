/*
 * Drives a recorded attempt through the challenge scene and accepts it if it wins on the last
 * recorded frame with the recorded seconds. InputScript parses the input, the board gets a few
 * frames to lay itself out, then the loop feeds a frame's events before running that frame. The
 * verdict is read from WorldBoards, the state shared with the scene, which is reset on entry and
 * before every return.
 */
#include "app/AttemptReplay.hpp"
#include "app/InputScript.hpp"
#include "app/SharedState.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Engine.hpp"
#include "state/GameState.hpp"

#include <sstream>

namespace plv {

namespace {
// A process as it starts: the engine's and the game's state reset, a store in memory.
void freshEngine() {
  ResetSharedState();
  PlayerPrefs::use(nullptr);
  Application::setLanguage("en");
}
} // namespace

ReplayOutcome ReplayAttempt(const AttemptRecording &r) {
  ReplayOutcome out;
  freshEngine();
  Screen::setSize(r.screenW, r.screenH);
  WorldBoards &world = WorldBoards::current();
  world.replaying = true;
  world.stage = WorldBoards::Stage::Ready;
  world.attempt.seed = r.seed;
  world.attempt.size = r.size;

  InputScript script;
  std::istringstream in(r.input);
  if (std::string error = script.read(in, "recording"); !error.empty()) {
    // Drops the label given to read(): "recording:3: bad frame" becomes "3: bad frame".
    out.reason = "the input is not a recording: " + error.substr(error.find(':') + 1);
    freshEngine();
    return out;
  }
  World::get().loadSceneNow("Challenge");
  // The board lays out the attempt at its first update.
  for (int i = 0; i < 5 && world.stage != WorldBoards::Stage::Recording; ++i)
    World::get().frame(1.0f / 60.0f);
  if (world.stage != WorldBoards::Stage::Recording) {
    out.reason = "the board could not be laid out";
    freshEngine();
    return out;
  }
  const long long n = static_cast<long long>(r.frames.size());
  long long wonAt = 0;
  // Script frames count from 1 and r.frames from 0; the layout frames above belong to neither.
  for (long long k = 1; k <= n; ++k) {
    script.play(k);
    World::get().frame(r.frames[static_cast<size_t>(k - 1)]);
    if (world.replayWon) {
      wonAt = k;
      break;
    }
    // A wrong tap ended it: nothing further can win.
    if (GameState::current().challengeStopped)
      break;
  }
  // A win at frame 290 of 300 is refused, since wonAt must equal n.
  if (!world.replayWon)
    out.reason = "the replay does not win: the taps are not those of a won attempt";
  else if (wonAt != n)
    out.reason = "the recording goes on after the win";
  else if (world.replaySeconds != r.seconds)
    out.reason = "the time does not match the replay";
  else
    out.won = true;
  // Copied out before the reset below.
  out.seconds = world.replaySeconds;
  out.endState = world.endState;
  freshEngine();
  return out;
}

} // namespace plv
