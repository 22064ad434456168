// LevelTimer: the level's two time bars. The countdown loses the level when empty; the per-tap
// bar, refilled by each correct tap, only stops the scoring (and the third star) when empty.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class LevelFlow;
class LevelBoard;

class LevelTimer : public Behaviour {
public:
  Ref<LevelFlow> flow;
  Ref<LevelBoard> board; // a board completed stops both bars at once
  Ref<Slider> countdown; // seconds left of the level
  Ref<Slider> perTapBar; // seconds left for the next tap; its object is "AgainsstTime"
  bool stopped = false;
  float secondsShown = 0; // the seconds the label shows
  Ref<Text> countdownLabel;
  // The per-tap bar grows with the board: `perTapSeconds` on nine tiles, plus
  // `perTapSecondsPerExtraTile` for each tile past nine.
  float perTapSeconds = 10;
  float perTapSecondsPerExtraTile = 0;
  float perTapFor(int tiles) const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

private:
  void arm();
};

} // namespace plv
