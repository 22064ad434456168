/*
 * Puts cheap checks in front of a costly headless replay. The constructor loads the content and
 * sets the engine's process-wide switches once; verify() then tests grid, length, screen, times
 * and input and returns at the first failure, so only a recording that passes them reaches play().
 * The checks read nothing but the recording and the limits, so the mutex is taken in play() alone.
 */
#include "server/Replay.hpp"
#include "app/AttemptReplay.hpp"
#include "platform/Engine.hpp"
#include "scenes/Content.hpp"
#include "scenes/Scenes.hpp"
#include "standins/AdsNetwork.hpp"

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
  // Comes before the loops over frames and input, so that these limits also bound the work of the
  // checks below.
  if (r.frames.size() > limits.mostFrames || r.input.size() > limits.mostInputBytes)
    return refuse("the recording is too long");
  if (r.screenW < 100 || r.screenH < 100 || r.screenW > 8192 || r.screenH > 8192)
    return refuse("the screen size is not one a game runs at");
  if (r.seconds < 0 || r.seconds > 24 * 3600)
    return refuse("the time is not one a game shows");
  double played = 0;
  for (float dt : r.frames) {
    // NaN answers false to both comparisons and would slip through them, and then through the sum
    // below, so finiteness is asked first.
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
  ReplayOutcome o = ReplayAttempt(r);
  Verdict v;
  v.verified = o.won;
  v.reason = o.reason;
  // The verdict carries the time the replay reached; verify() only range-checks the time written
  // in the recording.
  v.seconds = o.seconds;
  return v;
}

} // namespace plv::server
