/*
 * Reads the stored tour count once, in Start: with none done, Challenge is hidden and Play keeps
 * its place; otherwise both buttons get their side-by-side place and width.
 */
#include "home/ChallengeEntry.hpp"
#include "levelflow/Records.hpp"

namespace plv {

void ChallengeEntry::Start() {
  const bool toured = Records::toursDone() > 0;
  if (GameObject *c = challengeButton.get())
    c->SetActive(toured);
  if (!toured)
    return;
  for (GameObject *b : {playButton.get(), challengeButton.get()})
    if (auto *r = b ? b->GetComponent<RectTransform>() : nullptr) {
      r->anchoredPosition.x = b == playButton.get() ? -besideX : besideX;
      r->sizeDelta.x = besideWidth;
    }
}

} // namespace plv
