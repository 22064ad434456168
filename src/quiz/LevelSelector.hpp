// LevelSelector: the level-choice screen. Each time it is shown it names the saved
// level's country in the shown language, shows its flag and shows its slider object.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class LevelSelector : public Behaviour {
public:
  std::vector<LevelRecord> levels; // the records in level order, this screen's own copy
  Ref<GameObject> flag;            // carries the image that shows the flag
  Ref<GameObject> route;           // shown when the screen opens
  Ref<Text> countryName;

  void OnEnable() override;
};

} // namespace plv
