// LevelSelector: the level-choice screen. Each time it is shown it names the saved
// level's country in the shown language, shows its flag and shows its slider object; along
// the route it shows the country among its neighbours in the tour, the plane flying in from
// the last one done, and how many countries of the tour are done.
#pragma once

#include "board/IntroRoute.hpp"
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

  // The route: a stop per country of a window of the tour round the saved level.
  std::vector<Ref<Image>> stopFlags, stopDots;
  Color doneColor, nextColor, aheadColor; // the dots of countries done, next and still ahead
  Ref<IntroRoute> plane;                  // flies from the last country done to the next
  Ref<Text> progress;                     // "n / 50 countries done"

  void OnEnable() override;

private:
  void showRoute(int level);
};

} // namespace plv
