// LevelCatalogue: reads and checks content/levels.json, the fifty levels in playing order.
//
// A bad file is reported as one line naming the file, the record and the field; the game
// refuses to start on it rather than play a level that cannot be won.
#pragma once

#include "levelflow/LevelRecord.hpp"

#include <string>
#include <vector>

namespace plv {

struct LevelCatalogue {
  static constexpr int kLevels = 50;
  std::vector<LevelRecord> levels;
  std::string error; // empty when the catalogue is good

  // `tileFaces`: how many numbered faces the boards have; no board may need more. Pictures
  // are looked for in the folder of `path` (`contentDir` for parse).
  static LevelCatalogue load(const std::string &path, int tileFaces);
  static LevelCatalogue parse(const std::string &text, const std::string &fileName, int tileFaces,
                              const std::string &contentDir);
};

} // namespace plv
