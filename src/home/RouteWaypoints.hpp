// RouteWaypoints: collects a route's way-points and the scene's objects tagged "path" when the
// scene starts; nothing reads them afterwards.
#pragma once

#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class RouteWaypoints : public Behaviour {
public:
  bool point = false;
  std::vector<Ref<GameObject>> dots;
  float tt = 0;
  int i = 0;
  float Clock = 0;
  bool cantime = true;
  std::vector<Ref<GameObject>> pathObjects;
  std::vector<Vec3> positions;

private:
  void Start() override;
};

} // namespace plv
