/*
 * Mirrors the pause state onto the sign, the veil and the button each frame, taking a budget that
 * is not running as paused.
 */
#include "presentation/PauseSign.hpp"
#include "board/PauseBudget.hpp"

namespace plv {

void PauseSign::Update() {
  PauseBudget *g = pause.get();
  if (!g)
    return;
  bool paused = !g->running;
  for (GameObject *o : {sign.get(), veil.get()})
    if (o && o->activeSelf() != paused)
      o->SetActive(paused);
  if (Button *b = button.get()) {
    // A paused game keeps the button usable whatever the budget, so play can resume; otherwise it
    // goes off once pausesLeft drops below 0.
    b->interactable = paused || g->pausesLeft >= 0;
    if (auto *face = b->gameObject()->GetComponent<Image>())
      face->sprite = paused ? playIcon : pauseIcon;
  }
}

} // namespace plv
