/*
 * Each update covers the fraction speed of the distance left to To, slowing on approach.
 */
#include "home/TranslateRect.hpp"

namespace plv {

void TranslateRect::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && To)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, To->anchoredPosition, speed);
}

} // namespace plv
