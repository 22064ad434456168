/*
 * Passes this entry's level to LevelFlow; DoneCountries sets that level when it fills the list.
 */
#include "quiz/CountryReplay.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

CountryReplay::CountryReplay() { expose("Replay", &CountryReplay::Replay); }

void CountryReplay::Replay() {
  if (auto *flow = FindObjectOfType<LevelFlow>())
    flow->ReplayCountry(level);
}

} // namespace plv
