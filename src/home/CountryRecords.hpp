// CountryRecords: the records screen's page of countries. Lists the countries done, a page
// of rows at a time, each with its flag, name, stars and best time, sorted by best time
// (fastest first, the untimed last) or by stars (most first, then the faster).
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class CountryRecords : public Behaviour {
public:
  struct Row {
    Ref<GameObject> row;
    Ref<Image> flag;
    Ref<Text> name;
    std::vector<Ref<Image>> stars; // three, the ones not earned faint
    Ref<Text> time;
  };
  enum class Order { ByTime, ByStars };

  CountryRecords();

  const std::vector<LevelRecord> *levels = nullptr; // the tour, in order
  std::vector<Row> rows;                            // a page's worth
  Ref<Image> byTime, byStars;                       // the sort buttons, the chosen one marked
  Ref<Button> previous, next;
  Ref<Text> page;          // "1 / 5"
  Ref<GameObject> noneYet; // said while no country is done
  Color chosenColor, otherColor, chosenRing;
  Order order = Order::ByTime;
  int pageShown = 0;

  void Refresh();
  void SortByTime();
  void SortByStars();
  void NextPage();
  void PreviousPage();

  // The tour's places of the countries done, in the order shown.
  std::vector<int> listed() const;

private:
  void show();
  int pages() const;
};

} // namespace plv
