#include "presentation/PauseSign.hpp"
#include "levelflow/PauseBudget.hpp"

namespace plv {

void PauseSign::Update() {
  PauseBudget *g = pause.get();
  GameObject *s = sign.get();
  if (g && s && s->activeSelf() == g->running)
    s->SetActive(!g->running);
}

} // namespace plv
