/*
 * Writes the stored records into the labels, bars and map markers of the records screen. Refresh
 * first has the map's land made and then calls fillIn, while Start calls fillIn alone and so does
 * not bring on the making of the land. fillIn reads everything from Records afresh, so it can be
 * repeated at will.
 */
#include "home/RecordsBoard.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "levelflow/Records.hpp"
#include "platform/LocalizedText.hpp"

#include <algorithm>

namespace plv {

namespace {
void setText(const Ref<Text> &label, const std::string &text) {
  if (Text *t = label.get())
    t->text = text;
}

std::string bestText(int size, bool mirroring) {
  auto best = Records::bestTime(size, mirroring);
  return best ? ChallengeBoard::Reading(static_cast<float>(*best)) : "-";
}
} // namespace

RecordsBoard::RecordsBoard() { expose("Refresh", &RecordsBoard::Refresh); }

void RecordsBoard::Start() { fillIn(); }

void RecordsBoard::Refresh() {
  if (LandDots *dots = land.get())
    dots->Fill();
  fillIn();
}

void RecordsBoard::fillIn() {
  for (size_t i = 0; i < bests.size(); ++i)
    setText(bests[i], bestText(Records::kSmallestSide + static_cast<int>(i), true));
  for (size_t i = 0; i < plainBests.size(); ++i)
    setText(plainBests[i], bestText(Records::kSmallestSide + static_cast<int>(i), false));

  // The newest attempts at the right, each bar as tall as its time against the slowest.
  std::vector<Records::Attempt> attempts = Records::attempts();
  // Starts at 1 so the bar heights never divide by zero, even if every attempt took 0 seconds.
  int slowest = 1;
  for (const Records::Attempt &a : attempts)
    slowest = std::max(slowest, a.seconds);
  // With 10 bars and 14 attempts first is 4 and the oldest four are left out; with 6 attempts it
  // is 0 and the last four bars are hidden. Comparing the sizes first keeps the unsigned
  // subtraction from wrapping round.
  const size_t first = bars.size() < attempts.size() ? attempts.size() - bars.size() : 0;
  for (size_t i = 0; i < bars.size(); ++i) {
    Image *bar = bars[i].get();
    if (!bar)
      continue;
    size_t k = first + i;
    bool used = k < attempts.size();
    bar->gameObject()->SetActive(used);
    if (!used)
      continue;
    // Assigning the whole colour also restores the alpha that a hinted win may have lowered on
    // this bar at an earlier refresh.
    bar->color = attempts[k].size >= 5 ? bar5Color : bar4Color;
    if (attempts[k].hinted)
      bar->color.a = 0.45f;
    // With chartHeight 200 and a slowest time of 80 seconds, a 20-second win stands 50 high; a
    // 1-second win would get 2.5 and is raised to 6 to stay visible.
    if (auto *r = bar->gameObject()->GetComponent<RectTransform>())
      r->sizeDelta.y =
          std::max(6.0f, chartHeight * static_cast<float>(attempts[k].seconds) / slowest);
  }
  setText(chartTop, attempts.empty() ? "" : ChallengeBoard::Reading(static_cast<float>(slowest)));
  if (Text *t = noAttempts.get())
    t->gameObject()->SetActive(attempts.empty());

  const int total = static_cast<int>(levels.size());
  LocalizedText::On(
      progress.get(),
      tr("records.countries", {Arg("done", Records::countriesDone(levels)), Arg("total", total)}));
  LocalizedText::On(tours.get(), tr("records.tours", {Arg("n", Records::toursDone())}));
  LocalizedText::On(stars.get(), tr("records.stars", {Arg("n", Records::starsTotal(levels)),
                                                      Arg("total", 3 * total)}));
  if (const int days = Records::streak(); days > 0)
    LocalizedText::On(streak.get(), tr("records.streak", {Arg("n", days)}));
  else
    LocalizedText::On(streak.get(), tr("records.no_streak"));
  for (size_t i = 0; i < places.size() && i < levels.size(); ++i)
    if (Image *p = places[i].get()) {
      // One star is enough to count a country as done on the map.
      bool done = Records::country(Records::codeOf(levels[i], static_cast<int>(i))).stars > 0;
      p->color = done ? doneColor : aheadColor;
    }
}

} // namespace plv
