// LeadersTabs: the tab row of the Leaders screen: "You" (this device's records), "World" (the
// size boards) and "Today" (the day's board). A tab shows its view and lights itself; the
// board views ask the server afresh each time they are shown.
#pragma once

#include "home/BoardView.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class LeadersTabs : public Behaviour {
public:
  LeadersTabs();

  Ref<GameObject> youView, worldView, todayView;
  Ref<GameObject> playerControls; // the name and "Delete my times", under the board views
  Ref<Image> youTab, worldTab, todayTab;
  Ref<BoardView> world, today;
  Color chosenColor, otherColor;

  void ShowYou();
  void ShowWorld();
  void ShowToday();
  // The screen opens again: a board view on show reads its board again.
  void Refresh();
  void Start() override;

private:
  enum class Tab { You, World, Today };
  void show(Tab tab);
  Tab tab_ = Tab::You;
};

} // namespace plv
