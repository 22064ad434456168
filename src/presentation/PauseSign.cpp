#include "presentation/PauseSign.hpp"
#include "levelflow/GManager.hpp"

namespace plv {

void PauseSign::Update() {
  GManager *g = gm.get();
  GameObject *s = sign.get();
  if (g && s && s->activeSelf() == g->normal)
    s->SetActive(!g->normal);
}

} // namespace plv
