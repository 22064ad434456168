#include "state/GameState.hpp"

namespace plv {

GameState &GameState::current() {
  static GameState state;
  return state;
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
