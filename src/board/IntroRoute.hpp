// IntroRoute: walks a marker along a row of waypoints as its slider fills.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class IntroRoute : public Behaviour {
public:
  Ref<Slider> slider;
  std::vector<Ref<GameObject>> waypoints;
  int waypoint = 0;
  float maxStep = 4; // largest step per frame, UI units
  void Update() override;
};

} // namespace plv
