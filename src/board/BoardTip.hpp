// BoardTip: the way in on the first board ever. A hand points at the number due until the
// player taps it, and a line over the board says what the two bars are; then "tip_board" is
// stored and neither shows again. While they explain, the bars wait.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class BoardTip : public Behaviour {
public:
  Ref<GameObject> hand; // a world sprite, its fingertip at the top middle
  Ref<GameObject> line; // the canvas line about the bars

  void Update() override;

private:
  void show(bool shown);
  int due_ = -1; // the number the hand points at, while a board is up
  bool done_ = false;
};

} // namespace plv
