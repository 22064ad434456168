/*
 * Fills the slots from the front with the tour's countries that have stars, then hides the slots
 * left over. With stars on countries 0 and 3 and four slots, slots 0 and 1 show them.
 */
#include "quiz/DoneCountries.hpp"
#include "levelflow/Records.hpp"
#include "quiz/CountryReplay.hpp"

namespace plv {

void DoneCountries::OnEnable() {
  size_t used = 0;
  if (levels)
    for (size_t i = 0; i < levels->size() && used < slots.size(); ++i) {
      const LevelRecord &level = (*levels)[i];
      if (Records::country(Records::codeOf(level, static_cast<int>(i))).stars == 0)
        continue;
      GameObject *slot = slots[used++].get();
      if (!slot)
        continue;
      slot->SetActive(true);
      if (auto *image = slot->GetComponent<Image>())
        image->sprite = level.flag;
      // The tour index, not the slot's, because countries without stars are skipped.
      if (auto *replay = slot->GetComponent<CountryReplay>())
        replay->level = static_cast<int>(i);
    }
  // Without levels used is still 0, so all slots are hidden and noneYet shows.
  for (size_t k = used; k < slots.size(); ++k)
    if (GameObject *slot = slots[k].get())
      slot->SetActive(false);
  if (GameObject *none = noneYet.get())
    none->SetActive(used == 0);
}

} // namespace plv
