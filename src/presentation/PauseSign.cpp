#include "presentation/PauseSign.hpp"
#include "levelflow/PauseBudget.hpp"

namespace plv {

void PauseSign::Update() {
  PauseBudget *g = gm.get();
  GameObject *s = sign.get();
  if (g && s && s->activeSelf() == g->normal)
    s->SetActive(!g->normal);
}

} // namespace plv
