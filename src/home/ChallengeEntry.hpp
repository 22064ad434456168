// ChallengeEntry: once the first tour is done (stored), the home menu's Challenge button
// stands beside Play, which moves over to make room for it.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class ChallengeEntry : public Behaviour {
public:
  Ref<GameObject> playButton, challengeButton;
  float besideX = 170;     // each button's centre, either side of the middle
  float besideWidth = 320; // each button's width when both stand

  void Start() override;
};

} // namespace plv
