#include "server/Replay.hpp"
#include "app/InputScript.hpp"
#include "app/SharedState.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Engine.hpp"
#include "scenes/Content.hpp"
#include "scenes/Scenes.hpp"
#include "standins/AdsNetwork.hpp"
#include "state/GameState.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace plv::server {

namespace {
// What a game writes into a recording; nothing that names a button or a scene object.
bool onlyPlayerInput(const std::string &input) {
  std::istringstream in(input);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string frame, verb;
    words >> frame >> verb;
    if (frame.empty() || frame[0] == '#')
      continue;
    if (verb != "down" && verb != "up" && verb != "move" && verb != "tap" && verb != "key" &&
        verb != "focus")
      return false;
  }
  return true;
}

// A process as it starts: the engine's and the game's state reset, a store in memory.
void freshEngine() {
  ResetSharedState();
  PlayerPrefs::use(nullptr);
  Application::setLanguage("en");
}
} // namespace

Replayer::Replayer(const std::string &contentDir) {
  std::string error = Content::load(contentDir);
  if (!error.empty())
    throw std::runtime_error(error);
  Trace::toStdout = false;
  Trace::record = false;
  Debug::toStderr = false;
  RegisterScenes();
  // As the game's start-up has it: the advert network's events between pointer and Update.
  World::get().setServicePump(AdsNetwork::pump);
}

Verdict Replayer::verify(const AttemptRecording &r, double wallSeconds,
                         const ReplayLimits &limits) {
  Verdict v;
  auto refuse = [&](std::string why) {
    v.reason = std::move(why);
    return v;
  };
  if (r.size != 4 && r.size != 5)
    return refuse("the grid must be 4x4 or 5x5");
  if (r.frames.empty())
    return refuse("the recording holds no frame");
  if (r.frames.size() > limits.mostFrames || r.input.size() > limits.mostInputBytes)
    return refuse("the recording is too long");
  if (r.screenW < 100 || r.screenH < 100 || r.screenW > 8192 || r.screenH > 8192)
    return refuse("the screen size is not one a game runs at");
  if (r.seconds < 0 || r.seconds > 24 * 3600)
    return refuse("the time is not one a game shows");
  double played = 0;
  for (float dt : r.frames) {
    if (!std::isfinite(dt) || dt < 0 || dt > limits.longestFrame)
      return refuse("a frame time no real frame can have");
    played += dt;
  }
  // A second of leeway: the clocks of the two ends start a moment apart.
  if (played > wallSeconds + 1.0)
    return refuse("the recording is longer than the time since the attempt began");
  if (!onlyPlayerInput(r.input))
    return refuse("the input holds more than taps, keys and focus");
  return play(r);
}

Verdict Replayer::play(const AttemptRecording &r) {
  std::lock_guard lock(mutex_);
  Verdict v;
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
    v.reason = "the input is not a recording: " + error.substr(error.find(':') + 1);
    freshEngine();
    return v;
  }
  World::get().loadSceneNow("Challenge");
  // The board lays out the attempt at its first update.
  for (int i = 0; i < 5 && world.stage != WorldBoards::Stage::Recording; ++i)
    World::get().frame(1.0f / 60.0f);
  if (world.stage != WorldBoards::Stage::Recording) {
    v.reason = "the board could not be laid out";
    freshEngine();
    return v;
  }
  const long long n = static_cast<long long>(r.frames.size());
  long long wonAt = 0;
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
  if (!world.replayWon)
    v.reason = "the replay does not win: the taps are not those of a won attempt";
  else if (wonAt != n)
    v.reason = "the recording goes on after the win";
  else if (world.replaySeconds != r.seconds)
    v.reason = "the time does not match the replay";
  else
    v.verified = true;
  v.seconds = world.replaySeconds;
  freshEngine();
  return v;
}

} // namespace plv::server
