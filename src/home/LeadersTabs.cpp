/*
 * Each tab press, the start and a reopening go through show(), which stores the tab in tab_,
 * switches the views, tints the buttons and has the board on show reload. Since tab_ outlives a
 * press, Refresh comes back to the tab last picked.
 */
#include "home/LeadersTabs.hpp"

namespace plv {

LeadersTabs::LeadersTabs() {
  expose("ShowYou", &LeadersTabs::ShowYou);
  expose("ShowWorld", &LeadersTabs::ShowWorld);
  expose("ShowToday", &LeadersTabs::ShowToday);
  expose("Refresh", &LeadersTabs::Refresh);
}

void LeadersTabs::Start() { show(tab_); }
void LeadersTabs::ShowYou() { show(Tab::You); }
void LeadersTabs::ShowWorld() { show(Tab::World); }
void LeadersTabs::ShowToday() { show(Tab::Today); }
void LeadersTabs::Refresh() { show(tab_); }

void LeadersTabs::show(Tab tab) {
  tab_ = tab;
  auto set = [](const Ref<GameObject> &view, bool on) {
    if (GameObject *v = view.get())
      v->SetActive(on);
  };
  set(youView, tab == Tab::You);
  set(worldView, tab == Tab::World);
  set(todayView, tab == Tab::Today);
  set(playerControls, tab != Tab::You);
  auto light = [this](const Ref<Image> &button, bool on) {
    if (Image *b = button.get())
      b->color = on ? chosenColor : otherColor;
  };
  light(youTab, tab == Tab::You);
  light(worldTab, tab == Tab::World);
  light(todayTab, tab == Tab::Today);
  // With You chosen the conditional still yields today, so the last test keeps a board that is not
  // on show from reloading.
  if (BoardView *v = (tab == Tab::World ? world : today).get(); v && tab != Tab::You)
    v->Refresh();
}

} // namespace plv
