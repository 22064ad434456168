#include "home/PointerHover.hpp"
#include "services/Comfort.hpp"

namespace plv {

void PointerHover::Start() { hoverPoint = {0, -500}; }

void PointerHover::Update() {
  // The sparkles are decoration only: with reduced motion they are not there at all.
  const bool shown = !Comfort::reduceMotion();
  for (const Ref<RectTransform> &s : {first, second, third})
    if (RectTransform *r = s.get())
      if (r->gameObject()->activeSelf() != shown)
        r->gameObject()->SetActive(shown);
  if (!shown)
    return;
  if (Input::GetMouseButton(0))
    if (Camera *cam = Camera::main()) {
      lastPointer = cam->ScreenToWorldPoint(Input::mousePosition()).xy();
      hoverPoint = lastPointer * kWorldToCanvas;
    }
  // Each its own tremble (radius) and lag (factor per frame).
  hover(first.get(), 10, 0.0005f);
  hover(second.get(), 12, 0.005f);
  hover(third.get(), 15, 0.001f);
}

void PointerHover::hover(RectTransform *element, float radius, float factor) {
  if (!element)
    return;
  Vec2 target = hoverPoint + Random::insideUnitCircle() * radius;
  element->anchoredPosition = Vec2::Lerp(element->anchoredPosition, target, factor);
}

} // namespace plv
