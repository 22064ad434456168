// NumberBoard: lays out a shuffled grid of number tiles over a flag. The level board
// (MapGen) and the home scene's demonstration board (GameMaster) both build with it; they
// differ only in the record they read, when they start and the wait between two tiles.
#pragma once

#include "levelflow/LevelsMaster.hpp"
#include "platform/Engine.hpp"

#include <vector>

namespace plv {

class NumberBoard : public Behaviour {
public:
  bool FullScreen = true;      // span the camera's view; otherwise the Ground object
  Ref<GameObject> Ground;      // board area without FullScreen, and parent of every tile
  Prefab block;                // one tile
  Ref<GameObject> background;  // shows the level's flag
  int maxblocks = 0;           // N, the number of tiles
  int addTor = 0;              // added to 1 .. N to give the tile numbers
  float offset = 0;            // gap taken off each tile's width and height
  float H = 0, W = 0;          // half-height and half-width of the board area
  Vec2 StartPos{};             // top-left corner of the board area
  std::vector<int> numbers;    // the pool of numbers not yet placed on a tile
  std::vector<Sprite> _Sprite; // tile faces: entry n - 1 is the face of number n

protected:
  void ShowFlag(const LevelsMaster &level);
  void SetParametres(const LevelsMaster &level);
  // Fills the pool, measures the area and starts placing tiles `tileWait` seconds apart.
  void SetUp(float tileWait);
  Task genn(float tileWait);
  int number();
  Sprite Convertinttoim(int n) const;
};

} // namespace plv
