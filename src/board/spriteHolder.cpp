/*
 * Gives a tile its first image and disables its Animator, which could otherwise go on driving the
 * sprite; an empty list leaves the sprite as it is.
 */
#include "board/spriteHolder.hpp"
#include "platform/GameObject.hpp"

namespace plv {

spriteHolder::spriteHolder() { expose("Setpicture", &spriteHolder::Setpicture); }

void spriteHolder::Setpicture() {
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>(); view && !image.empty())
    view->sprite = image[0];
  if (auto *anim = gameObject()->GetComponent<Animator>())
    anim->enabled = false;
}

} // namespace plv
