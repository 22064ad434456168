// ChallengeTile: a challenge tile. It mirrors itself at random moments until it is tapped or
// hinted, and judges its own tap against the number due next.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class ChallengeTile : public Behaviour {
public:
  ChallengeTile();

  Prefab tapBurst;          // cloned where a correct tap lands
  Ref<GameObject> hintMark; // the hint mark
  bool tapped = false;      // a tap was taken; later ones are ignored
  Sprite rightFace;         // the face after a correct tap
  Sprite wrongFace;         // the face after a wrong tap
  bool mirroring = true;    // keeps mirroring while true

  void showHint();
  void stopMirroring();
  void LoseAttempt();

  void Start() override;
  void OnMouseUpAsButton() override;

private:
  void judgeTap();
  Task flip();
  // Every tile of the attempt, this one included.
  static std::vector<GameObject *> tiles();
};

} // namespace plv
