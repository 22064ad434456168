/*
 * Each frame moves the element by a share of what is left, so its steps shrink: at 0.05 and 100
 * units away, it covers 5, then 4.75.
 */
#include "home/Glide.hpp"
#include "services/Comfort.hpp"

namespace plv {

void Glide::OnEnable() { restart(); }
void Glide::Start() { restart(); }

void Glide::restart() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && start)
    self->anchoredPosition = start->anchoredPosition;
}

void Glide::Update() {
  auto *self = gameObject()->GetComponent<RectTransform>();
  if (self && target)
    self->anchoredPosition = Vec2::Lerp(self->anchoredPosition, target->anchoredPosition,
                                        Comfort::reduceMotion() ? 1.0f : speed);
}

} // namespace plv
