// Pictures: textures for the game's sprite keys, made when first drawn and kept.
//
// A key is a picture file relative to the content folder, decoded by the backend, or a
// generated picture "gen:<kind>:<n>" painted by PictureKinds at about the size it is drawn at
// ("gen:clear" is an empty picture, for a view whose picture comes later). A file
// drawn much smaller than it is gets a halved copy, so it stays smooth.
#pragma once

#include "platform/draw/DrawExecutor.hpp"

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace plv {

class Pictures {
public:
  using Picture = DrawExecutor::Texture; // id 0: nothing to draw

  explicit Pictures(DrawExecutor &draw);
  ~Pictures();
  Pictures(const Pictures &) = delete;
  Pictures &operator=(const Pictures &) = delete;

  // The picture for `key` drawn `width` × `height` pixels. `cornerRatio` (corner radius over
  // width) rounds the corners of a file picture.
  Picture get(const std::string &key, float width, float height, float cornerRatio = 0);
  // Width over height of the picture, 1 when unknown.
  float aspect(const std::string &key);
  static bool generated(const std::string &key) { return key.rfind("gen:", 0) == 0; }
  // Drops copies not drawn for a while.
  void endFrame();

private:
  // key, what kind of copy (0 exact size, 1 generated at a step size, 2 halved file),
  // width or step, height, corner percentage.
  using Id = std::tuple<std::string, int, int, int, int>;
  struct Entry {
    Picture picture;
    long long used = 0;
  };
  Picture paintGenerated(const std::string &key, int w, int h);
  Picture *cached(const Id &id);
  Picture keep(const Id &id, Picture picture);

  DrawExecutor &draw_;
  std::map<Id, Entry> textures_;
  // Which picture was drawn at which size, this frame and the one before.
  std::set<std::tuple<std::string, int, int>> thisFrame_, lastFrame_;
  std::set<std::string> told_;
  long long frame_ = 0;
};

} // namespace plv
