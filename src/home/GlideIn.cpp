#include "home/GlideIn.hpp"

namespace plv {

void GlideIn::OnEnable() { restart(); }
void GlideIn::Start() { restart(); }

void GlideIn::restart() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && start)
    self->anchoredPosition = start->anchoredPosition;
}

void GlideIn::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, target->anchoredPosition, kGlide);
}

} // namespace plv
