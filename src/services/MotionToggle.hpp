// MotionToggle: the settings panel's "Reduce motion" switch; stored at once.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class MotionToggle : public Behaviour {
public:
  MotionToggle() { expose("ToggleMotion", &MotionToggle::ToggleMotion); }

  Ref<Text> label;

  void ToggleMotion();
  void OnEnable() override;

private:
  void showState();
};

} // namespace plv
