#include "home/GlideToRect.hpp"

namespace plv {

void GlideToRect::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && To)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, To->anchoredPosition, speed);
}

} // namespace plv
