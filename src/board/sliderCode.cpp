/*
 * Switches the points label on and off. The text is built from s at the moment of settextactive,
 * so s has to be set first, as Parametres does.
 */
#include "board/sliderCode.hpp"
#include "platform/Ui.hpp"

namespace plv {

sliderCode::sliderCode() {
  expose("settextactive", &sliderCode::settextactive);
  expose("settextinactive", &sliderCode::settextinactive);
}

void sliderCode::Awake() {
  if (GameObject *t = text.get())
    t->SetActive(false);
}

void sliderCode::settextactive() {
  GameObject *t = text.get();
  if (!t)
    return;
  t->SetActive(true);
  if (auto *label = t->GetComponentInChildren<Text>())
    label->text = "+ " + s;
}

void sliderCode::settextinactive() {
  if (GameObject *t = text.get())
    t->SetActive(false);
}

} // namespace plv
