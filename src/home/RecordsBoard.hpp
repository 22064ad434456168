// RecordsBoard: the records screen of the home scene. Fills in, from the stored records, the
// best challenge time per grid size and mode, a bar chart of the recent wins, the tour's
// progress, the stars, the streak of days played and the world map's markers of the
// countries done, each time it is refreshed.
#pragma once

#include "home/LandDots.hpp"
#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class RecordsBoard : public Behaviour {
public:
  RecordsBoard();

  std::vector<LevelRecord> levels; // the tour, in order
  // Best times, "00:12", or "-": per grid side from 3 x 3, tiles mirroring and not.
  std::vector<Ref<Text>> bests, plainBests;
  std::vector<Ref<Image>> bars; // one per attempt kept, oldest on the left
  float chartHeight = 200;      // the tallest bar: the slowest attempt shown
  Color bar4Color, bar5Color;   // up to 4 x 4, from 5 x 5; a hinted win's bar paler
  Ref<Text> chartTop;           // the slowest time shown, at the top of the chart
  Ref<Text> noAttempts;         // shown instead of the chart while there is none
  Ref<Text> progress;           // "n / 50"
  Ref<Text> tours;
  Ref<Text> stars;
  Ref<Text> streak;               // days in a row played
  std::vector<Ref<Image>> places; // one per country (null: not on the map), bright once done
  Color doneColor, aheadColor;
  Ref<LandDots> land; // the map's land, made at the latest when the screen is first shown

  // Fills the screen in as it is about to show: its map's land too, if not made yet.
  void Refresh();
  void Start() override;

private:
  void fillIn(); // everything from the stored records
};

} // namespace plv
