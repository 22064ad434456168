// PictureKinds: the pictures the backend draws itself, named "gen:<kind>:<n>" by the game.
//
// Each kind paints a square raster of any size in the game's palette. Add a kind by adding
// a row to the table in PictureKinds.cpp.
#pragma once

#include <string>

namespace plv {

class Fonts;
class Raster;

class PictureKinds {
public:
  // Paints the picture over the whole raster; false when the kind is unknown.
  static bool paint(const std::string &kind, int n, Raster &r, Fonts &fonts);
  static bool known(const std::string &kind);
  // A neutral rounded card, for kinds nobody has drawn yet.
  static void paintPlaceholder(Raster &r);
};

} // namespace plv
