/*
 * Lays a level's numbered tiles in a square grid, in random order. readLevel() has to run before
 * SetUp(), which fills the pool from tileCount and numberOffset, measures the space and starts
 * placeTiles(). That coroutine adds the tiles one by one, drawing each number from the pool so
 * that none comes twice.
 */
#include "board/NumberBoard.hpp"
#include "board/NumberTile.hpp"
#include "board/TileFaces.hpp"
#include "platform/Camera.hpp"
#include "platform/Random.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

void NumberBoard::ShowFlag(const LevelRecord &level) {
  if (GameObject *bg = flagObject.get())
    if (auto *view = bg->GetComponent<SpriteRenderer>())
      view->sprite = level.flag;
}

void NumberBoard::readLevel(const LevelRecord &level) {
  ShowFlag(level);
  tileCount = level.tileCount;
  // A start number of 5 gives an offset of 4, so nine tiles carry 5 to 13; 0 and 1 both start the
  // board at 1.
  numberOffset = level.startNumber > 0 ? level.startNumber - 1 : 0;
}

void NumberBoard::SetUp(float tileWait) {
  // A build cut short leaves numbers behind; a board that reused them could repeat or miss
  // numbers and never be won.
  pool.clear();
  for (int i = 0; i < tileCount; ++i)
    pool.insert(pool.begin() + i, i + numberOffset + 1);
  if (fillsView) {
    Camera *cam = Camera::main();
    halfHeight = cam ? cam->orthographicSize : 5;
    halfWidth = halfHeight * (cam ? cam->aspect() : 9.0f / 16.0f);
    topLeft = {-halfWidth, halfHeight};
  } else if (GameObject *g = area.get()) {
    Vec3 s = g->transform.localScale, p = g->transform.position();
    halfHeight = 0.5f * s.y;
    halfWidth = 0.5f * s.x;
    topLeft = {p.x - 0.5f * s.x, p.y + 0.5f * s.y};
  }
  StartCoroutine("placeTiles", placeTiles(tileWait));
}

Task NumberBoard::placeTiles(float tileWait) {
  // Tiles per side: nine tiles make three columns of three, filled column by column from the left.
  const float s = std::sqrt(static_cast<float>(tileCount));
  const Vec3 t = tilePrefab.localScale;
  for (float x = 0; x < s; ++x) {
    for (float y = 0; y < s; ++y) {
      GameObject *tile = Instantiate(tilePrefab);
      tile->transform.localScale = {2 * halfWidth / s - gap, 2 * halfHeight / s - gap, 1};
      // The cell's top left corner; half the tile's size is then added to reach its centre. With
      // halfWidth 3, three columns, a gap of 0.2 and a prefab scale of 1, tiles are 1.8 wide and
      // column 1 starts at -1, centred on -0.1.
      Vec3 pos{topLeft.x + 2 * halfWidth * x * t.x / s, topLeft.y - 2 * halfHeight * y * t.y / s,
               0};
      Vec3 sc = tile->transform.localScale;
      tile->transform.setPosition({pos.x + 0.5f * sc.x, pos.y - 0.5f * sc.y, 0});
      int k = number();
      if (auto *p = tile->GetComponent<NumberTile>())
        p->number = k;
      Sprite face = faceOf(k);
      if (auto *view = tile->GetComponent<SpriteRenderer>()) {
        view->sprite = face;
        view->sortingOrder = k;
      }
      tile->name = std::to_string(k);
      tile->SetParent(area.get(), true);
      if (auto *holder = tile->GetComponent<TileFaces>())
        holder->faces.push_back(face);
      co_await seconds(tileWait);
    }
  }
}

int NumberBoard::number() {
  if (pool.empty())
    return 0;
  int index = Random::Range(0, static_cast<int>(pool.size()));
  int v = pool[static_cast<size_t>(index)];
  // Each number is in the pool once, so the search finds the one just drawn.
  pool.erase(std::find(pool.begin(), pool.end(), v));
  return v;
}

Sprite NumberBoard::faceOf(int n) const {
  if (n < 1 || n > static_cast<int>(faces.size()))
    return {}; // no face for it: the catalogue's checks keep boards from asking
  // Faces are stored from number 1, so number 1 uses index 0.
  return faces[static_cast<size_t>(n - 1)];
}

} // namespace plv
