// Glide: its UI element glides toward `target`, covering the share `speed` of the remaining
// way every frame (at once under "Reduce motion"). With a `start`, each showing begins
// there again.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class Glide : public Behaviour {
public:
  Ref<RectTransform> target;
  Ref<RectTransform> start; // none: it glides on from wherever it is
  float speed = 0.05f;

private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void restart();
};

} // namespace plv
