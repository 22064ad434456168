// NumberBoard: lays out a shuffled grid of number tiles over a flag. The level board
// (LevelBoard) and the home scene's demonstration board (HomeMenu) both build with it; they
// differ only in the record they read, when they start and the wait between two tiles.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class NumberBoard : public Behaviour {
public:
  bool fillsView = true;               // span the camera's view; otherwise `area`
  Ref<GameObject> area;                // the board area unless fillsView; parent of every tile
  Prefab tilePrefab;                   // one tile
  Ref<GameObject> flagObject;          // shows the level's flag
  int tileCount = 0;                   // N, the number of tiles
  int numberOffset = 0;                // added to 1 .. N to give the tile numbers
  float gap = 0;                       // gap taken off each tile's width and height
  float halfHeight = 0, halfWidth = 0; // half-height and half-width of the board area
  Vec2 topLeft{};                      // top-left corner of the board area
  std::vector<int> pool;               // the pool of numbers not yet placed on a tile
  std::vector<Sprite> faces;           // tile faces: entry n - 1 is the face of number n

protected:
  void ShowFlag(const LevelRecord &level);
  void readLevel(const LevelRecord &level);
  // Fills the pool, measures the area and starts placing tiles `tileWait` seconds apart.
  void SetUp(float tileWait);
  Task placeTiles(float tileWait);
  int number();
  Sprite faceOf(int n) const;
};

} // namespace plv
