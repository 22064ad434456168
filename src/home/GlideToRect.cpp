/*
 * Eases from wherever the element stands, with no restart, so a target that moves is simply
 * followed.
 */
#include "home/GlideToRect.hpp"
#include "services/Comfort.hpp"

namespace plv {

void GlideToRect::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, target->anchoredPosition,
                                        Comfort::reduceMotion() ? 1.0f : speed);
}

} // namespace plv
