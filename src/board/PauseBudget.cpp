/*
 * Sets the frame rate, releases the "pause" time hold at scene start and lets the player pause a
 * limited number of times. TogglePause moves the time hold and canPlay together, so tiles refuse
 * taps while time is held.
 */
#include "board/PauseBudget.hpp"
#include "board/TileShuffler.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Application.hpp"
#include "platform/Time.hpp"
#include "state/GameState.hpp"

namespace plv {

PauseBudget::PauseBudget() {
  expose("ResetBudget", &PauseBudget::ResetBudget);
  expose("TogglePause", &PauseBudget::TogglePause);
}

void PauseBudget::Awake() {
  Application::targetFrameRate = 60;
  Time::hold("pause", false);
  pausesLeft = 3;
}

void PauseBudget::Start() { Time::hold("pause", false); }

void PauseBudget::ResetBudget() { pausesLeft = 3; }

void PauseBudget::TogglePause() {
  // From 3, the toggles at 3, 2, 1 and 0 go through, which makes two pauses and two resumes; at -1
  // a call only lowers the count.
  if (pausesLeft >= 0) {
    bool wasRunning = running;
    running = !running;
    if (wasRunning) {
      Time::hold("pause", true);
      GameState::current().canPlay = false;
    } else {
      Time::hold("pause", false);
      GameState::current().canPlay = true;
      // Resuming also moves tiles by one pass.
      if (auto *mover = FindObjectOfType<TileShuffler>())
        mover->shuffle(1);
    }
  }
  pausesLeft = pausesLeft - 1;
}

} // namespace plv
