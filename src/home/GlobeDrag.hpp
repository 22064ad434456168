// GlobeDrag: the globe follows drags. A drag builds a target orientation from two accumulated
// angles, and every frame the object eases toward it, faster while the finger is down than
// after it is lifted. Space marks the point under the pointer with a small coloured sphere.
#pragma once

#include "platform/Engine.hpp"

#include <optional>

namespace plv {

class GlobeDrag : public Behaviour {
public:
  float pitchDegrees = 0; // degrees about z
  float yawDegrees = 0;   // degrees about y
  float speed = 6;        // degrees per unit of pointer movement
  Quat startRotation;
  std::optional<Quat> targetRotation; // none before the first drag
  float ease = 0;                     // easing factor per frame

  static constexpr float kPressedEase = 0.05f;
  static constexpr float kReleasedEase = 0.025f;

private:
  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void markPoint();
};

} // namespace plv
