#include "quiz/LevelSelector.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/MessageCatalogue.hpp"
#include "services/Comfort.hpp"

#include <algorithm>

namespace plv {

void LevelSelector::OnEnable() {
  if (!levels.empty()) {
    // The store may hold anything after a crash or a hand edit; it must not index past the
    // records.
    int level = Clamp(PlayerPrefs::GetInt("level"), 0, static_cast<int>(levels.size()) - 1);
    const LevelRecord &record = levels[static_cast<size_t>(level)];
    if (Text *name = countryName.get())
      name->text = MessageCatalogue::country(record.country, record.name);
    if (GameObject *f = flag.get())
      if (auto *image = f->GetComponent<Image>())
        image->sprite = record.flag;
    showRoute(level);
  }
  SetShown(route, true);
}

void LevelSelector::showRoute(int level) {
  const int count = static_cast<int>(levels.size());
  const int stops = static_cast<int>(stopDots.size());
  LocalizedText::On(progress.get(), tr("map.progress", {Arg("done", level), Arg("total", count)}));
  if (stops == 0)
    return;
  // The saved level in the middle of the window, except near the ends of the tour.
  const int first = std::clamp(level - stops / 2, 0, std::max(0, count - stops));
  for (int k = 0; k < stops; ++k) {
    const int country = first + k;
    const bool used = country < count;
    if (Image *dot = stopDots[static_cast<size_t>(k)].get()) {
      dot->gameObject()->SetActive(used);
      dot->color = country < level ? doneColor : (country == level ? nextColor : aheadColor);
    }
    if (k < static_cast<int>(stopFlags.size()))
      if (Image *f = stopFlags[static_cast<size_t>(k)].get()) {
        f->gameObject()->SetActive(used);
        if (used)
          f->sprite = levels[static_cast<size_t>(country)].flag;
      }
  }
  // From the stop of the last country done (the first stop on a fresh tour) to the next.
  IntroRoute *p = plane.get();
  if (!p)
    return;
  const int to = level - first;
  const int from = std::max(0, to - 1);
  p->waypoints.clear();
  for (int k : {from, to})
    if (Image *dot = stopDots[static_cast<size_t>(k)].get())
      p->waypoints.push_back(dot->gameObject());
  // With reduced motion it is there already.
  const bool landed = Comfort::reduceMotion();
  if (Slider *s = p->slider.get())
    s->setValue(landed ? s->maxValue : 0);
  Image *start = stopDots[static_cast<size_t>(landed ? to : from)].get();
  auto *r = p->gameObject()->GetComponent<RectTransform>();
  if (start && r)
    r->anchoredPosition = start->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
}

} // namespace plv
