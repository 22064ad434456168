#include "home/GlideIn.hpp"

namespace plv {

void GlideIn::OnEnable() { restart(); }
void GlideIn::Start() { restart(); }

void GlideIn::restart() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && startfrom)
    self->anchoredPosition = startfrom->anchoredPosition;
}

void GlideIn::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && Target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, Target->anchoredPosition, kGlide);
}

} // namespace plv
