// DeleteTimes: "Delete my times": asks on a card, then erases the player and every time of
// theirs on the server (DELETE /v1/players/ID) and says how it went. Offline, it says the
// server could not be reached and nothing else happens.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class DeleteTimes : public Behaviour {
public:
  DeleteTimes();
  Ref<GameObject> card; // the confirm card

  void Ask();
  void Yes();
  void No();

private:
  bool sending_ = false;
};

} // namespace plv
