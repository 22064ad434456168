#include "services/Comfort.hpp"
#include "platform/Settings.hpp"

namespace plv {

// Anything but a stored 1 reads as off, so a damaged value leaves the game as it was made.
bool Comfort::reduceMotion() { return PlayerPrefs::GetInt("reduceMotion") == 1; }

void Comfort::setReduceMotion(bool on) { PlayerPrefs::SetInt("reduceMotion", on ? 1 : 0); }

} // namespace plv
