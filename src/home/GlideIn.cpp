/*
 * Places the element at start, then lets Update close the gap to target frame by frame. A missing
 * start leaves it where it is; a missing target leaves it still.
 */
#include "home/GlideIn.hpp"
#include "services/Comfort.hpp"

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
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, target->anchoredPosition,
                                        Comfort::reduceMotion() ? 1.0f : kGlide);
}

} // namespace plv
