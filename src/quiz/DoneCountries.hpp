// DoneCountries: the map panel's list of the countries done, in this tour or an earlier one,
// in the tour's order. Each shows its flag; a tap plays that country again.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class DoneCountries : public Behaviour {
public:
  const std::vector<LevelRecord> *levels = nullptr; // the tour, in order
  std::vector<Ref<GameObject>> slots;               // each with an Image and a CountryReplay
  Ref<GameObject> noneYet;                          // said while no country is done

  void OnEnable() override;
};

} // namespace plv
