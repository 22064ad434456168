// RecordsBoard: the records screen of the home scene. Fills in, from the stored records, the
// best challenge time per grid size, a bar chart of the recent wins, the tour's progress,
// the stars and the world map's markers of the countries done, each time it is refreshed.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class RecordsBoard : public Behaviour {
public:
  RecordsBoard();

  std::vector<LevelRecord> levels; // the tour, in order
  Ref<Text> best4, best5;          // best times, "00:12", or "-"
  std::vector<Ref<Image>> bars;    // one per attempt kept, oldest on the left
  float chartHeight = 200;         // the tallest bar: the slowest attempt shown
  Color bar4Color, bar5Color;
  Ref<Text> chartTop;   // the slowest time shown, at the top of the chart
  Ref<Text> noAttempts; // shown instead of the chart while there is none
  Ref<Text> progress;   // "n / 50"
  Ref<Text> tours;
  Ref<Text> stars;
  std::vector<Ref<Image>> places; // one per country (null: not on the map), bright once done
  Color doneColor, aheadColor;

  void Refresh();
  void Start() override;
};

} // namespace plv
