/*
 * On start, finds the SpriteRenderer on its own object and hands it the level's flag; without a
 * renderer nothing is drawn.
 */
#include "quiz/LevelFlag.hpp"

namespace plv {

void LevelFlag::Start() {
  findComponents();
  showFlag();
}

void LevelFlag::findComponents() { flagView = gameObject()->GetComponent<SpriteRenderer>(); }

void LevelFlag::showFlag() {
  if (SpriteRenderer *view = flagView.get())
    view->sprite = level.flag;
}

} // namespace plv
