// BoardView: one view of the Leaders screen that shows a world board from the server: the
// size boards (4 x 4 or 5 x 5, all time, this week or today) or the day's board. It asks in
// the background and says what it is waiting for, or why there is nothing: no server set,
// offline, no such board yet. The player's row is picked out, with their neighbours when they
// are below the top rows.
#pragma once

#include "leaderboard/BoardReading.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <string>
#include <vector>

namespace plv {

class BoardView : public Behaviour {
public:
  BoardView();

  bool daily = false;         // the day's board, rather than a size board
  std::string size = "4x4";   // a size board's
  std::string period = "all"; // all, week, today

  struct Row {
    Ref<Image> back;
    Ref<Text> rank, name, time;
  };
  std::vector<Row> rows;
  Ref<Text> status;   // loading, or why there is nothing to show
  Ref<Text> heading;  // the day's board: its grid and day
  Ref<Text> yourLine; // the player's rank and time
  // The size and period switches, lit while chosen; in the order of the operations.
  std::vector<Ref<Image>> sizeButtons, periodButtons;
  Color rowColor, altRowColor, yourRowColor, chosenColor, otherColor;

  void Refresh();
  void Size4();
  void Size5();
  void AllTime();
  void ThisWeek();
  void Today();

private:
  void show(const BoardReading &reading);
  void clearRows();
  void lightSwitches();
  unsigned asked_ = 0; // the last request's number: a late reply of an earlier one is dropped
};

} // namespace plv
