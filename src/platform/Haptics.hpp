// Haptics: the device's vibration, where it has one. The backend that finds one sets the
// buzzer (SDL's haptics on the desktop, navigator.vibrate in a browser); without one a buzz
// does nothing.
#pragma once

#include <functional>

namespace plv {

class Haptics {
public:
  static inline std::function<void(float seconds)> buzzer;
  static bool available() { return static_cast<bool>(buzzer); }
  static void buzz(float seconds);
};

} // namespace plv
