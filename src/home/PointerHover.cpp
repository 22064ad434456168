#include "home/PointerHover.hpp"

namespace plv {

void PointerHover::Start() { hoverPoint = {0, -500}; }

void PointerHover::Update() {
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
