#include "levelflow/InteractableOnShow.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

namespace plv {

void InteractableOnShow::OnEnable() {
  if (Button *b = button.get())
    b->interactable = true;
}

} // namespace plv
