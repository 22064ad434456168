// LossReason: the game-over card's line says why the board was lost: which number was
// tapped and which was due, or that the countdown ran out; else how the board is played.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class LossReason : public Behaviour {
public:
  Ref<Text> line;

  void OnEnable() override;
};

} // namespace plv
