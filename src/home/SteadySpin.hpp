// SteadySpin: turns its object steadily about z, 15 degrees a second the negative way.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SteadySpin : public Behaviour {
public:
  static constexpr float kDegreesPerSecond = 15;

private:
  void Update() override;
};

} // namespace plv
