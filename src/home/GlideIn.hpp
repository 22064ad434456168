// GlideIn: each time its UI element is shown, it starts at `startfrom` and glides toward
// `Target`, covering 5 % of the remaining way every frame.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class GlideIn : public Behaviour {
public:
  Ref<RectTransform> target;
  Ref<RectTransform> start;

  static constexpr float kGlide = 0.05f;

private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void restart();
};

} // namespace plv
