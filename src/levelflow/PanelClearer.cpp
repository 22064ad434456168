#include "levelflow/PanelClearer.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

namespace plv {

void PanelClearer::ClearPanels() {
  flow = FindObjectOfType<LevelFlow>();
  GameState::current().phase = LevelPhase::hideall;
  if (LevelFlow *m = flow.get())
    m->SwitchState();
}

} // namespace plv
