// VibrationToggle: the settings panel's "Vibration" switch; stored at once. Where the device
// has nothing to vibrate it says so and takes no press.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class VibrationToggle : public Behaviour {
public:
  VibrationToggle() { expose("ToggleVibration", &VibrationToggle::ToggleVibration); }

  Ref<Text> label;

  void ToggleVibration();
  void OnEnable() override;

private:
  void showState();
};

} // namespace plv
