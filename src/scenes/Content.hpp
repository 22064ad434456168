// Content: the authored data the scenes are assembled from (levels, settings), read once
// from the content folder before any scene is built.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Json.hpp"

#include <string>
#include <vector>

namespace plv {

struct Content {
  std::string dir;
  std::vector<LevelRecord> levels;
  Json settings;                       // content/settings.json
  int tileFaces = 60;                  // numbered faces a board can show
  float perTapSeconds = 10;            // the per-tap bar on a 3 x 3 board
  float perTapSecondsPerExtraTile = 0; // added for each tile past nine

  static Content &get();
  // Reads and checks the folder; the error names the file, the record and the field.
  static std::string load(const std::string &dir);
  // Checks the text of settings.json (named `path` in the error) into `c`.
  static std::string readSettings(const std::string &text, const std::string &path, Content &c);
  // A string setting, or the fallback when it is absent.
  std::string text(const char *key, const std::string &fallback = "") const;
  double number(const char *key, double fallback) const;
};

} // namespace plv
