// SkipOfferTimer: a bar that reveals its Next button after 8 whole seconds, with a pop-up sound.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class SkipOfferTimer : public Behaviour {
public:
  Ref<Button> skipButton;
  float Timer() const { return timer; }
  void setTimer(float t) { timer = t; }

  void OnEnable() override;
  void Update() override;

private:
  float timer = 0;
};

} // namespace plv
