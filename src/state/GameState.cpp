#include "state/GameState.hpp"

namespace plv {

GameState &GameState::current() {
  static GameState state;
  return state;
}

void GameState::addHints(int count) {
  long long sum = static_cast<long long>(hintsLeft) + count;
  hintsLeft = static_cast<int>(sum < 0 ? 0 : (sum > kMaxHints ? kMaxHints : sum));
}

const char *ToString(LevelPhase phase) {
  switch (phase) {
  case LevelPhase::GameOver:
    return "GameOver";
  case LevelPhase::Quizz:
    return "Quizz";
  case LevelPhase::Level:
    return "Level";
  case LevelPhase::Default:
    return "Default";
  case LevelPhase::hideall:
    return "hideall";
  case LevelPhase::Country:
    return "Country";
  case LevelPhase::Skip:
    return "Skip";
  case LevelPhase::intro:
    return "intro";
  case LevelPhase::Map:
    return "Map";
  case LevelPhase::none:
    return "none";
  }
  return "unknown";
}

} // namespace plv
