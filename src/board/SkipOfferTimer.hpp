// SkipOfferTimer: on the game-over card, runs a bar for 8 whole seconds each time the card is
// shown, then swaps the bar for the skip button with a pop-up sound, so a retry stays the
// first choice.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class SkipOfferTimer : public Behaviour {
public:
  Ref<Slider> bar;
  Ref<Button> skipButton;
  static constexpr float kOfferAfter = 8; // whole seconds
  float Timer() const { return timer; }

  void OnEnable() override;
  void Update() override;

private:
  float timer = 0;
  bool offered_ = false;
};

} // namespace plv
