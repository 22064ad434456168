/*
 * Turns the stored records of the tour's levels into sorted rows, a page at a time. listed()
 * filters and sorts afresh at each call and returns indexes into levels; pages() counts from it
 * and show() fills the rows from it. The buttons change only order or pageShown, then have show()
 * set everything again.
 */
#include "home/CountryRecords.hpp"
#include "levelflow/Records.hpp"
#include "platform/Format.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/MessageCatalogue.hpp"

#include <algorithm>

namespace plv {

CountryRecords::CountryRecords() {
  expose("Refresh", &CountryRecords::Refresh);
  expose("SortByTime", &CountryRecords::SortByTime);
  expose("SortByStars", &CountryRecords::SortByStars);
  expose("NextPage", &CountryRecords::NextPage);
  expose("PreviousPage", &CountryRecords::PreviousPage);
}

// A new sort order comes through here too, so it starts from the first page.
void CountryRecords::Refresh() {
  pageShown = 0;
  show();
}

void CountryRecords::SortByTime() {
  order = Order::ByTime;
  Refresh();
}

void CountryRecords::SortByStars() {
  order = Order::ByStars;
  Refresh();
}

void CountryRecords::NextPage() {
  pageShown = std::min(pageShown + 1, pages() - 1);
  show();
}

void CountryRecords::PreviousPage() {
  pageShown = std::max(pageShown - 1, 0);
  show();
}

// A country counts as done once it has a star. With levels unset the list is empty, and show()
// then displays noneYet.
std::vector<int> CountryRecords::listed() const {
  struct Entry {
    int place;
    Records::Country record;
  };
  std::vector<Entry> done;
  if (levels)
    for (size_t i = 0; i < levels->size(); ++i) {
      Records::Country c = Records::country(Records::codeOf((*levels)[i], static_cast<int>(i)));
      if (c.stars > 0)
        done.push_back({static_cast<int>(i), c});
    }
  // An untimed country (done before times were kept) goes after every timed one.
  auto faster = [](const Entry &a, const Entry &b) {
    if (a.record.bestSeconds.has_value() != b.record.bestSeconds.has_value())
      return a.record.bestSeconds.has_value();
    // Reached when both have a time or neither has; two untimed ones compare 0 with 0, so neither
    // goes first.
    return a.record.bestSeconds.value_or(0) < b.record.bestSeconds.value_or(0);
  };
  auto sameTime = [](const Entry &a, const Entry &b) {
    return a.record.bestSeconds == b.record.bestSeconds;
  };
  // Stable, so full ties keep the tour's order. By stars, 3 stars in 80 s comes before 3 stars
  // untimed, and both before 2 stars in 20 s.
  std::stable_sort(done.begin(), done.end(), [&](const Entry &a, const Entry &b) {
    if (order == Order::ByStars && a.record.stars != b.record.stars)
      return a.record.stars > b.record.stars;
    return !sameTime(a, b) && faster(a, b);
  });
  std::vector<int> out;
  for (const Entry &e : done)
    out.push_back(e.place);
  return out;
}

int CountryRecords::pages() const {
  // At least 1, or a page without rows would divide by zero below.
  const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
  const int count = static_cast<int>(listed().size());
  // Rounds up: 11 countries at 5 a page make (11 + 4) / 5 = 3 pages. An empty list still has one
  // page, which keeps the clamp in show() valid.
  return std::max(1, (count + perPage - 1) / perPage);
}

void CountryRecords::show() {
  if (Image *b = byTime.get()) {
    b->color = order == Order::ByTime ? chosenColor : otherColor;
    b->outline = order == Order::ByTime ? chosenRing : Color{0, 0, 0, 0};
  }
  if (Image *b = byStars.get()) {
    b->color = order == Order::ByStars ? chosenColor : otherColor;
    b->outline = order == Order::ByStars ? chosenRing : Color{0, 0, 0, 0};
  }
  const std::vector<int> places = listed();
  const int total = pages();
  pageShown = std::clamp(pageShown, 0, total - 1);
  const size_t first = static_cast<size_t>(pageShown) * rows.size();
  for (size_t k = 0; k < rows.size(); ++k) {
    const Row &r = rows[k];
    const bool used = first + k < places.size();
    if (GameObject *o = r.row.get())
      o->SetActive(used);
    if (!used || !levels)
      continue;
    // An index into levels, not a position in the sorted list: with 5 rows, the second row of the
    // second page reads places[6].
    const int place = places[first + k];
    const LevelRecord &level = (*levels)[static_cast<size_t>(place)];
    Records::Country c = Records::country(Records::codeOf(level, place));
    if (Image *f = r.flag.get())
      f->sprite = level.flag;
    if (Text *t = r.name.get())
      t->text = MessageCatalogue::country(level.country, level.name);
    for (size_t i = 0; i < r.stars.size(); ++i)
      if (Image *s = r.stars[i].get())
        s->color =
            static_cast<int>(i) < c.stars ? Color::White() : Color{0.01f, 0.19f, 0.28f, 0.18f};
    if (Text *t = r.time.get())
      t->text = c.bestSeconds ? MinutesSeconds(*c.bestSeconds) : "-";
  }
  if (GameObject *none = noneYet.get())
    none->SetActive(places.empty());
  LocalizedText::On(page.get(), tr("records.page", {Arg("n", pageShown + 1), Arg("total", total)}));
  if (Button *b = previous.get())
    b->interactable = pageShown > 0;
  if (Button *b = next.get())
    b->interactable = pageShown + 1 < total;
}

} // namespace plv
