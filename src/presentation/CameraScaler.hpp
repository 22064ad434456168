// CameraScaler: keeps the visible world width of the 720 x 1280 reference on every screen.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class CameraScaler : public Behaviour {
public:
  const float kReferenceWidth = 720;
  const float kReferenceHeight = 1280;
  float referenceHalfHeight = 7.74f; // half-height on a screen of the reference ratio
  float referenceRatio = 0;

  void fitCamera();
  float fittedHalfHeight();
  void Start() override { fitCamera(); }
  void FixedUpdate() override { fitCamera(); }
};

} // namespace plv
