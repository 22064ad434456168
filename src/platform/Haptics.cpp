#include "platform/Haptics.hpp"

namespace plv {

void Haptics::buzz(float seconds) {
  if (buzzer)
    buzzer(seconds);
}

} // namespace plv
