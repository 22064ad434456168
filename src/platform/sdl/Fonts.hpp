// Fonts: the game's one rounded font (regular and bold) at any pixel size.
//
// Read from the content folder's fonts/, else from the system's Quicksand; each size is
// opened once, from the file kept in memory.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace plv {

class Fonts {
public:
  explicit Fonts(const std::string &contentDir);
  ~Fonts();
  Fonts(const Fonts &) = delete;
  Fonts &operator=(const Fonts &) = delete;

  // Null when no font file could be read (said once on stderr).
  TTF_Font *get(int pixels, bool bold);

private:
  std::vector<unsigned char> regular_, bold_;
  std::map<std::pair<int, bool>, TTF_Font *> open_;
  bool told_ = false;
};

} // namespace plv
