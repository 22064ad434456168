/*
 * Turns a flag's path into a place on the map in two steps: codeOfFlag cuts the code out of the
 * path, and of looks that code up in a fixed table. Neither keeps any state, and a code without a
 * row gives no place rather than a default one.
 */
#include "home/CountryPlaces.hpp"

#include <cstring>

namespace plv {

namespace {
// Latitude comes first, then longitude, with south and west negative: "ar" is at -38.4, -63.6.
struct Row {
  const char *code;
  Place place;
};
// Rounded to a degree or so: a marker on a map a few hundred units wide.
const Row kPlaces[] = {
    {"ar", {-38.4f, -63.6f}}, {"au", {-25.3f, 133.8f}}, {"br", {-10.3f, -53.1f}},
    {"ca", {56.1f, -106.3f}}, {"ch", {46.8f, 8.2f}},    {"cl", {-35.7f, -71.5f}},
    {"cn", {35.0f, 104.0f}},  {"co", {4.6f, -74.3f}},   {"cr", {9.7f, -83.8f}},
    {"cu", {21.5f, -77.8f}},  {"de", {51.2f, 10.4f}},   {"eg", {26.8f, 30.8f}},
    {"es", {40.2f, -3.7f}},   {"et", {9.1f, 40.5f}},    {"fi", {61.9f, 25.7f}},
    {"fr", {46.6f, 2.4f}},    {"gb", {54.0f, -2.5f}},   {"gr", {39.1f, 22.0f}},
    {"id", {-2.5f, 118.0f}},  {"ie", {53.4f, -8.2f}},   {"in", {22.0f, 79.0f}},
    {"is", {64.9f, -19.0f}},  {"it", {42.8f, 12.5f}},   {"jm", {18.1f, -77.3f}},
    {"jp", {36.2f, 138.3f}},  {"ke", {0.0f, 37.9f}},    {"kr", {36.5f, 127.9f}},
    {"ma", {31.8f, -7.1f}},   {"mg", {-18.8f, 46.9f}},  {"mn", {46.9f, 103.8f}},
    {"mx", {23.6f, -102.6f}}, {"ng", {9.1f, 8.7f}},     {"nl", {52.1f, 5.3f}},
    {"no", {60.5f, 8.5f}},    {"np", {28.4f, 84.1f}},   {"nz", {-41.0f, 174.0f}},
    {"pe", {-9.2f, -75.0f}},  {"ph", {12.9f, 121.8f}},  {"pl", {51.9f, 19.1f}},
    {"pt", {39.6f, -8.0f}},   {"ru", {61.5f, 105.3f}},  {"sa", {23.9f, 45.1f}},
    {"se", {62.2f, 17.6f}},   {"sg", {1.35f, 103.8f}},  {"sn", {14.5f, -14.5f}},
    {"th", {15.9f, 101.0f}},  {"tr", {39.0f, 35.2f}},   {"us", {39.8f, -98.6f}},
    {"vn", {14.1f, 108.3f}},  {"za", {-30.6f, 22.9f}},
};
} // namespace

// The name is cut at its first dot: "flags/fr.png" gives "fr.png", then "fr". Without a dot, as in
// "flags/fr", the result is empty.
std::string CountryPlaces::codeOfFlag(const std::string &path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// The match is exact, so codes must be in lower case like the table's; an empty code matches no
// row.
std::optional<Place> CountryPlaces::of(const std::string &code) {
  for (const Row &r : kPlaces)
    if (code == r.code)
      return r.place;
  return std::nullopt;
}

} // namespace plv
