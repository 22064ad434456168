#include "home/GlideToRect.hpp"

namespace plv {

void GlideToRect::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, target->anchoredPosition, speed);
}

} // namespace plv
