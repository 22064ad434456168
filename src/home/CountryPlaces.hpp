// CountryPlaces: where the tour's countries lie, for the records screen's world map: the
// middle of each country's main land, by the two-letter code its flag file is named for.
#pragma once

#include <optional>
#include <string>

namespace plv {

struct Place {
  float lat, lon; // degrees
};

class CountryPlaces {
public:
  // The code from a flag path such as "flags/fr.png"; empty when it names none.
  static std::string codeOfFlag(const std::string &path);
  static std::optional<Place> of(const std::string &code);
};

} // namespace plv
