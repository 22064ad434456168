#include "quiz/LevelSelector.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/MessageCatalogue.hpp"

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
  }
  SetShown(route, true);
}

} // namespace plv
