// GlideToRect: its UI element glides toward `To`, covering the share `speed` of the
// remaining way every frame.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class GlideToRect : public Behaviour {
public:
  Ref<RectTransform> target;
  float speed = 0.1f;

private:
  void Update() override;
};

} // namespace plv
