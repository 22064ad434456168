#include "levelflow/InteractableOnShow.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

void InteractableOnShow::OnEnable() {
  if (Button *b = button.get())
    b->interactable = true;
}

} // namespace plv
