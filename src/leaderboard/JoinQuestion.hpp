// JoinQuestion: asks once, when a server is set, whether the player's verified times go on
// the world boards. Until answered, the challenge waits with its tiles.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class JoinQuestion : public Behaviour {
public:
  JoinQuestion();
  Ref<GameObject> card;

  void Start() override;
  void Yes();
  void No();
};

} // namespace plv
