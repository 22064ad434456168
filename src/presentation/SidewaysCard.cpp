/*
 * Acts only when the orientation changes: shown_ remembers the last state, and the clock hold and
 * the card follow it together.
 */
#include "presentation/SidewaysCard.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Camera.hpp"
#include "platform/Time.hpp"

namespace plv {

namespace {
constexpr const char *kHold = "sideways";
}

void SidewaysCard::Update() {
  if (Screen::sideways == shown_)
    return;
  shown_ = Screen::sideways;
  Time::hold(kHold, shown_);
  SetShown(card, shown_);
}

void SidewaysCard::OnDestroy() {
  // If destroyed while shown, it must give back its hold, or the clock would stay stopped.
  if (shown_)
    Time::hold(kHold, false);
}

} // namespace plv
