#include "testing/AttemptPlayer.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/InputFeed.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

namespace plv {

AttemptRecording PlayVerifiedAttempt(const std::string &attempt, uint64_t seed, int size,
                                     int framesBetweenTaps, std::string *endState) {
  Driver game;
  WorldBoards &w = WorldBoards::current();
  w.replaying = true; // the recording is kept, not sent
  w.stage = WorldBoards::Stage::Ready;
  w.attempt.attempt = attempt;
  w.attempt.seed = seed;
  w.attempt.size = size;
  game.load("Challenge");
  if (!game.stepUntil([&] { return w.stage == WorldBoards::Stage::Recording; }, 10))
    return {};
  const int first = GameState::current().challengeNextNumber;
  for (int n = first; n < first + size * size; ++n) {
    GameObject *tile = game.object(std::to_string(n));
    if (!tile)
      return {};
    InputEvent e;
    e.kind = InputEvent::Kind::Down;
    e.at = game.screenPointOf(tile);
    InputFeed::feed(e);
    game.step();
    e.kind = InputEvent::Kind::Up;
    InputFeed::feed(e);
    game.step(framesBetweenTaps);
  }
  AttemptRecording r = w.replayWon ? w.attempt : AttemptRecording{};
  if (endState)
    *endState = w.replayWon ? w.endState : "";
  w.reset();
  return r;
}

} // namespace plv
