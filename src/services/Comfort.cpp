#include "services/Comfort.hpp"
#include "platform/Haptics.hpp"
#include "platform/Settings.hpp"

namespace plv {

// Anything but a stored 1 reads as off, so a damaged value leaves the game as it was made.
bool Comfort::reduceMotion() { return PlayerPrefs::GetInt("reduceMotion") == 1; }

void Comfort::setReduceMotion(bool on) { PlayerPrefs::SetInt("reduceMotion", on ? 1 : 0); }

// On until the player turns it off.
bool Comfort::vibration() { return PlayerPrefs::GetInt("vibration", 1) != 0; }

void Comfort::setVibration(bool on) { PlayerPrefs::SetInt("vibration", on ? 1 : 0); }

void Comfort::wrongTapBuzz() {
  if (vibration())
    Haptics::buzz(0.15f);
}

} // namespace plv
