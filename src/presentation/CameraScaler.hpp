// CameraScaler: keeps the visible world width of the 720 x 1280 reference on every screen.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class CameraScaler : public Behaviour {
public:
  const float Source_WIDTH = 720;
  const float Source_HEIGHT = 1280;
  float CurrentZoom = 7.74f; // half-height on a screen of the reference ratio
  float Source_Ratio = 0;

  void checkZoom();
  float finalZoomCalcer();
  void Start() override { checkZoom(); }
  void FixedUpdate() override { checkZoom(); }
};

} // namespace plv
