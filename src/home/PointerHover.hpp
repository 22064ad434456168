// PointerHover: three UI elements hover, each with its own tremble and lag, around a point
// that follows the finger.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class PointerHover : public Behaviour {
public:
  Ref<Canvas> canvas;
  Ref<RectTransform> first, second, third;
  Vec2 lastPointer; // the pointer's last world position
  Vec2 hoverPoint;  // the hover point, in anchored-position units

  static constexpr float kWorldToCanvas = 125;

private:
  void Start() override;
  void Update() override;
  void hover(RectTransform *element, float radius, float factor);
};

} // namespace plv
