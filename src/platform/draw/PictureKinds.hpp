// PictureKinds: pictures the drawing front paints, named "gen:<kind>:<n>" by the game, or
// "gen:<kind>:<n>:<caption>" for a kind that writes words the game passes in.
//
// Each kind paints a raster of any size in the game's palette, square unless its row says
// otherwise. Add a kind by adding a row to the table in PictureKinds.cpp.
#pragma once

#include "platform/Math.hpp"

#include <string>
#include <vector>

namespace plv {

class DrawExecutor;
class Raster;

class PictureKinds {
public:
  // Paints the picture over the raster (its painted rows); false when the kind is unknown.
  static bool paint(const std::string &kind, int n, Raster &r, DrawExecutor &draw,
                    const std::string &caption = "");
  static bool known(const std::string &kind);
  // Every kind, in the table's order.
  static std::vector<std::string> names();
  // Icons are drawn white on a plate of the button's colour when they are a button's picture.
  static bool icon(const std::string &kind);
  // Button faces are no picture: the painter draws a raised button of their colour, with
  // `mark` (a kind, or empty) in white in its middle.
  static bool face(const std::string &kind, Color &color, std::string *mark = nullptr);
  // Whether the kind paints without asking the executor anything (no digits, no words), so
  // that it may be painted beside the frame's drawing; false for unknown kinds.
  static bool paintsAlone(const std::string &kind);
  // Width over height of the kind's pictures (1 for unknown kinds).
  static float aspect(const std::string &kind);
  // The kind named in "gen:<kind>:<n>[:<caption>]", its number (0 when there is none) and
  // its caption (everything after the number, colons included; empty when there is none).
  static std::string kindOf(const std::string &key, int *n = nullptr,
                            std::string *caption = nullptr);
  // A neutral rounded card, for kinds nobody has drawn yet.
  static void paintPlaceholder(Raster &r);
};

} // namespace plv
