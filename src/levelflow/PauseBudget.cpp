#include "levelflow/PauseBudget.hpp"
#include "board/TileShuffler.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Application.hpp"
#include "platform/Time.hpp"

namespace plv {

PauseBudget::PauseBudget() {
  expose("ResetBudget", &PauseBudget::ResetBudget);
  expose("TogglePause", &PauseBudget::TogglePause);
}

void PauseBudget::Awake() {
  Application::targetFrameRate = 60;
  Time::timeScale = 1;
  tries = 3;
}

void PauseBudget::Start() { Time::timeScale = 1; }

void PauseBudget::ResetBudget() { tries = 3; }

void PauseBudget::TogglePause() {
  if (tries >= 0) {
    bool wasRunning = normal;
    normal = !normal;
    if (wasRunning) {
      Time::timeScale = 0;
      GameState::current().canPlay = false;
    } else {
      Time::timeScale = 1;
      GameState::current().canPlay = true;
      if (auto *mover = FindObjectOfType<TileShuffler>())
        mover->shuffle(1);
    }
  }
  tries = tries - 1;
}

} // namespace plv
