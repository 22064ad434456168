// LevelCompletePanel: fills the level-complete panel each time it is shown: the score, the
// best score, the board's time with "New best!" when it beat the country's best, and the
// third star, which only a level played without the per-tap bar ever
// running empty earns.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class LevelCompletePanel : public Behaviour {
public:
  Ref<Text> scoreLabel;
  Ref<Text> bestScoreLabel;
  Ref<GameObject> thirdStar;
  Ref<Text> timeLabel;
  Ref<GameObject> newBestSign;

  void OnEnable() override;
};

} // namespace plv
