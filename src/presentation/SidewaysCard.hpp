// SidewaysCard: on a phone or tablet held sideways the game, laid out upright, would be a thin
// column of tiny text; a card over it asks the player to turn the device, and the game waits
// under it (its clock held, no tap reaching it) until the device is upright again.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SidewaysCard : public Behaviour {
public:
  Ref<GameObject> card;

  void Update() override;
  void OnDestroy() override;

private:
  bool shown_ = false;
};

} // namespace plv
