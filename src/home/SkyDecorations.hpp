// SkyDecorations: releases a decoration from below the screen every five or six seconds, for
// as long as its object is active; each one goes ten seconds after it was released.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SkyDecorations : public Behaviour {
public:
  Prefab balloon, cloud, plane;

  static constexpr float kReleaseY = -6.7f;
  static constexpr float kHalfWidth = 2.7f; // releases lie within x = -2.7 .. 2.7
  static constexpr float kLifetime = 10;    // seconds

private:
  void Start() override;
  Task releaseDecorations();
};

} // namespace plv
