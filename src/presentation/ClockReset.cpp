/*
 * Writes the global time scale directly, through a method exposed by name.
 */
#include "presentation/ClockReset.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void ClockReset::ResetClock() { Time::timeScale = 1; }

} // namespace plv
