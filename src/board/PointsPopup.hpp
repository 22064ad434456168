// PointsPopup: the points pop-up, "+ " and the points of the latest scoring tap.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class PointsPopup : public Behaviour {
public:
  PointsPopup();
  Ref<GameObject> popup; // the pop-up; its label sits in its children
  std::string points;    // the points, as digits

  void ShowPoints();
  void HidePoints();
  void Awake() override;
};

} // namespace plv
