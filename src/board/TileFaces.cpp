#include "board/TileFaces.hpp"
#include "platform/GameObject.hpp"

namespace plv {

TileFaces::TileFaces() { expose("ShowFace", &TileFaces::ShowFace); }

void TileFaces::ShowFace() {
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>(); view && !faces.empty())
    view->sprite = faces[0];
  if (auto *anim = gameObject()->GetComponent<Animator>())
    anim->enabled = false;
}

} // namespace plv
