/*
 * Holds the one GameState that current() hands out, built on its first call, and gives each phase
 * its trace word.
 */
#include "state/GameState.hpp"

namespace plv {

GameState &GameState::current() {
  static GameState state;
  return state;
}

void GameState::addHints(int count) {
  // Adding as long long keeps a large count from overflowing before the clamp: 9990 + 50 is stored
  // as 9999, and 3 - 5 as 0.
  long long sum = static_cast<long long>(hintsLeft) + count;
  hintsLeft = static_cast<int>(sum < 0 ? 0 : (sum > kMaxHints ? kMaxHints : sum));
}

const char *ToString(LevelPhase phase) {
  switch (phase) {
  case LevelPhase::GameOver:
    return "GameOver";
  case LevelPhase::Quiz:
    return "Quizz";
  case LevelPhase::LevelComplete:
    return "Level";
  case LevelPhase::Board:
    return "Default";
  case LevelPhase::HideAll:
    return "hideall";
  case LevelPhase::Country:
    return "Country";
  case LevelPhase::SkipLevel:
    return "Skip";
  case LevelPhase::Intro:
    return "intro";
  case LevelPhase::Map:
    return "Map";
  case LevelPhase::None:
    return "none";
  }
  return "unknown";
}

} // namespace plv
