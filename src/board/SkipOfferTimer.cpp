/*
 * Counts up after each enabling, shows the whole seconds on a bar and then trades the bar for the
 * skip button. OnEnable restores what Update changed at the end of the previous run.
 */
#include "board/SkipOfferTimer.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

#include <cmath>

namespace plv {

void SkipOfferTimer::OnEnable() {
  // Every game over runs the offer's wait from the start.
  timer = 0;
  offered_ = false;
  if (Slider *b = bar.get()) {
    b->setValue(0);
    b->gameObject()->SetActive(true);
  }
  if (Button *n = skipButton.get())
    n->gameObject()->SetActive(false);
}

void SkipOfferTimer::Update() {
  Slider *b = bar.get();
  if (offered_ || !b)
    return;
  if (timer <= kOfferAfter + 1) {
    timer += Time::deltaTime();
    // Truncated, 7.9 shows as 7 and 8.1 as 8, so the exact comparison below works on whole
    // numbers.
    b->setValue(std::trunc(timer));
  }
  if (b->value() != kOfferAfter)
    return;
  // Ends the work of Update until the next OnEnable, so the sound plays once.
  offered_ = true;
  if (Button *n = skipButton.get())
    n->gameObject()->SetActive(true);
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->PlayPopup();
  else
    Debug::Log("No Audio Manager in The Scene");
  b->gameObject()->SetActive(false);
}

} // namespace plv
