/*
 * Runs the level's countdown and per-tap bar and reports a loss on time. arm() refills both for
 * the current level each time the object starts or is enabled, and clears the flags left in
 * GameState by the last board. Update() first asks the board whether it is complete, then drains
 * the bars, and on an empty countdown hands the loss to LevelFlow.
 */
#include "board/LevelTimer.hpp"
#include "board/LevelBoard.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Format.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"

#include <algorithm>

namespace plv {

void LevelTimer::Start() { arm(); }
void LevelTimer::OnEnable() { arm(); }

void LevelTimer::arm() {
  GameState::current().canPlay = true;
  stopped = false;
  flow = FindObjectOfType<LevelFlow>();
  board = FindObjectOfType<LevelBoard>();
  const LevelRecord *level = flow ? flow->currentLevel() : nullptr;
  if (Slider *c = countdown.get()) {
    c->setMaxValue(level ? level->countdownSeconds : c->maxValue);
    c->setValue(c->maxValue);
    secondsShown = c->maxValue;
  }
  if (Slider *a = perTapBar.get()) {
    // The maximum is set first because the bar is then filled from it.
    if (level)
      a->setMaxValue(perTapFor(level->tileCount));
    a->setValue(a->maxValue);
    a->gameObject()->SetActive(true);
  }
  GameState::current().perTapBarRanOut = false;
  GameState::current().perTapBarRanOut = false;
}

// With 0.5 s per extra tile, 16 tiles give 10 + 0.5 * 7 = 13.5 s; nine tiles or fewer give the
// plain 10.
float LevelTimer::perTapFor(int tiles) const {
  return perTapSeconds + perTapSecondsPerExtraTile * static_cast<float>(std::max(0, tiles - 9));
}

void LevelTimer::Update() {
  if (stopped)
    return;
  // The last number tapped in the countdown's last moment is a win: nothing of the finished
  // board may end the level after it.
  if (LevelBoard *b = board.get(); b && b->boardComplete()) {
    stopped = true;
    return;
  }
  // The first board's tip explains the bars: they wait for its first tap.
  if (GameState::current().tipExplaining)
    return;
  float dt = Time::deltaTime();
  Slider *c = countdown.get();
  Slider *a = perTapBar.get();
  if (c)
    c->setValue(c->value() - dt);
  if (a && a->value() >= 0)
    a->setValue(a->value() - dt);
  if (a && a->value() == 0) {
    GameState::current().perTapBarRanOut = true;
    GameState::current().perTapBarRanOut = true;
    a->gameObject()->SetActive(false);
  }
  // The label runs on its own count, which goes below zero once, shows as 0 and then stops
  // changing.
  if (secondsShown >= 0) {
    secondsShown -= dt;
    if (Text *t = countdownLabel.get())
      t->text = Format00(secondsShown < 0 ? 0 : secondsShown);
  }
  if (c && c->value() == 0) {
    GameState::current().canPlay = false;
    // Loss and phase are stored before SwitchState(), which is given neither.
    GameState::current().loss = GameState::Loss::Countdown;
    if (auto *audio = AudioManager::Instance())
      audio->PlayTimeUp();
    GameState::current().phase = LevelPhase::GameOver;
    if (LevelFlow *m = flow.get())
      m->SwitchState();
    // Keeps the sound and the state switch from repeating every frame until arm() runs again.
    stopped = true;
  }
}

} // namespace plv
