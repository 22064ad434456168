/*
 * On start, looks up its object's SpriteRenderer first, then gives it LM.FlagBackground; with no
 * renderer it does nothing.
 */
#include "quiz/LevelMaker.hpp"

namespace plv {

void LevelMaker::Start() {
  InitComponenets();
  LinkCompo();
}

void LevelMaker::InitComponenets() { myBackground = gameObject()->GetComponent<SpriteRenderer>(); }

void LevelMaker::LinkCompo() {
  if (SpriteRenderer *view = myBackground.get())
    view->sprite = LM.FlagBackground;
}

} // namespace plv
