// FaceParent: turns its object to face its parent once, at start (used for markers on a sphere).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class FaceParent : public Behaviour {
public:
  void Start() override;
};

} // namespace plv
