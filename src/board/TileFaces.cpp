#include "board/TileFaces.hpp"
#include "board/NumberTile.hpp"
#include "platform/GameObject.hpp"

namespace plv {

TileFaces::TileFaces() { expose("ShowFace", &TileFaces::ShowFace); }

void TileFaces::ShowFace() {
  // A tile tapped while it was still appearing keeps the face its tap gave it.
  if (auto *tile = gameObject()->GetComponent<NumberTile>(); tile && tile->tapped) {
    if (auto *anim = gameObject()->GetComponent<Animator>())
      anim->enabled = false;
    return;
  }
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>(); view && !faces.empty())
    view->sprite = faces[0];
  if (auto *anim = gameObject()->GetComponent<Animator>())
    anim->enabled = false;
}

} // namespace plv
