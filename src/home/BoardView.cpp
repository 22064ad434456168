/*
 * Shows a leaderboard: asks WorldBoards for the board of the picked size and period, or for the
 * daily one, and fills a fixed set of rows with the answer. The switch methods each change one
 * choice and call Refresh, which resets the view and sends the request. The answer reaches show
 * through a callback, which may come after a newer request was sent.
 */
#include "home/BoardView.hpp"
#include "leaderboard/RefusalReasons.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/LocalizedText.hpp"

namespace plv {

namespace {
// The order matches the buttons' order, since lightSwitches finds a button's value by its
// position.
constexpr const char *kSizes[] = {"4x4", "5x5"};
constexpr const char *kPeriods[] = {"all", "week", "today"};

// An empty key hides the label; any other key shows it again with the translated text.
void say(const Ref<Text> &label, const std::string &key, MessageArgs args = {}) {
  if (Text *t = label.get()) {
    t->gameObject()->SetActive(!key.empty());
    if (!key.empty())
      LocalizedText::On(t, tr(key, std::move(args)));
  }
}

void write(const Ref<Text> &label, const std::string &text) {
  if (Text *t = label.get())
    t->text = text;
}

std::string grid(int side) {
  const std::string n = std::to_string(side);
  // No-break spaces keep the grid's size on one line.
  return n + "\u00a0\u00d7\u00a0" + n;
}
} // namespace

BoardView::BoardView() {
  expose("Refresh", &BoardView::Refresh);
  expose("Size4", &BoardView::Size4);
  expose("Size5", &BoardView::Size5);
  expose("AllTime", &BoardView::AllTime);
  expose("ThisWeek", &BoardView::ThisWeek);
  expose("Today", &BoardView::Today);
}

void BoardView::Size4() {
  size = kSizes[0];
  Refresh();
}
void BoardView::Size5() {
  size = kSizes[1];
  Refresh();
}
void BoardView::AllTime() {
  period = kPeriods[0];
  Refresh();
}
void BoardView::ThisWeek() {
  period = kPeriods[1];
  Refresh();
}
void BoardView::Today() {
  period = kPeriods[2];
  Refresh();
}

void BoardView::Refresh() {
  lightSwitches();
  clearRows();
  say(yourLine, "");
  if (daily)
    say(heading, "");
  say(status, "leaders.loading");
  // Numbers the request so that only the newest answer is shown: if request 3 is answered after
  // request 4 was sent, asked_ is 4 and the answer is dropped.
  const unsigned asked = ++asked_;
  // A reference instead of a bare this: the view may be gone when the answer comes.
  Ref<BoardView> self(this);
  WorldBoards::current().readBoard(daily ? "daily" : size, daily ? "" : period,
                                   [self, asked](const BoardReading &r) {
                                     BoardView *v = self.get();
                                     if (v && asked == v->asked_)
                                       v->show(r);
                                   });
}

void BoardView::show(const BoardReading &r) {
  using Outcome = BoardReading::Outcome;
  // Each outcome but Shown returns with a status line only; Refresh has already hidden the rows.
  switch (r.outcome) {
  case Outcome::NoServer:
    say(status, "leaders.no_server");
    return;
  case Outcome::Offline:
    say(status, "leaders.offline");
    return;
  case Outcome::NoBoard:
    say(status, daily ? "leaders.no_daily" : "leaders.no_board");
    return;
  case Outcome::Refused:
    say(status, RefusalKey(r.reason, "leaders.refused"));
    return;
  case Outcome::Shown:
    break;
  }
  say(status, r.entries.empty() ? "leaders.empty" : "");
  if (daily && r.size > 0)
    say(heading, "leaders.daily_heading", {Arg("grid", grid(r.size)), Arg("day", r.day)});
  if (r.rank > 0)
    say(yourLine, "leaders.your_rank", {Arg("rank", r.rank), Arg("time", r.time)});
  else
    say(yourLine, "leaders.no_rank");
  std::vector<BoardEntry> shown = r.rowsToShow(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row &row = rows[i];
    Image *back = row.back.get();
    if (!back)
      continue;
    bool used = i < shown.size();
    back->gameObject()->SetActive(used);
    if (!used)
      continue;
    const BoardEntry &e = shown[i];
    back->color = e.you ? yourRowColor : (i % 2 ? altRowColor : rowColor);
    // A gap between the top and the player's neighbours.
    write(row.rank, e.rank > 0 ? "#" + std::to_string(e.rank) : "\u2026");
    write(row.name, e.name);
    write(row.time, e.time);
    // Set both ways, because a row that was the player's may hold someone else now.
    for (const Ref<Text> *t : {&row.rank, &row.name, &row.time})
      if (Text *x = t->get())
        x->bold = e.you;
  }
}

void BoardView::clearRows() {
  for (const Row &row : rows)
    if (Image *back = row.back.get())
      back->gameObject()->SetActive(false);
}

void BoardView::lightSwitches() {
  // The remainder lets the list hold more than one set of buttons: buttons 0 and 2 both stand for
  // 4x4.
  for (size_t i = 0; i < sizeButtons.size(); ++i)
    if (Image *b = sizeButtons[i].get())
      b->color = size == kSizes[i % 2] ? chosenColor : otherColor;
  for (size_t i = 0; i < periodButtons.size(); ++i)
    if (Image *b = periodButtons[i].get())
      b->color = period == kPeriods[i % 3] ? chosenColor : otherColor;
}

} // namespace plv
