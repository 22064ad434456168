// RouteWaypoints: collects a route's way-points and the scene's objects tagged "path" when the
// scene starts. The home's dotted route carries it; nothing reads the points yet.
#pragma once

#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class RouteWaypoints : public Behaviour {
public:
  std::vector<Ref<GameObject>> dots;
  std::vector<Ref<GameObject>> pathObjects;
  std::vector<Vec3> positions;

private:
  void Start() override;
};

} // namespace plv
