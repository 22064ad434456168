/*
 * Glides its rectangle toward Target, covering the fraction kGlide of the distance left at each
 * update, and jumps back to startfrom whenever it is enabled.
 */
#include "home/moveto.hpp"

namespace plv {

void moveto::OnEnable() { restart(); }
void moveto::Start() { restart(); }

void moveto::restart() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && startfrom)
    self->anchoredPosition = startfrom->anchoredPosition;
}

void moveto::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && Target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, Target->anchoredPosition, kGlide);
}

} // namespace plv
