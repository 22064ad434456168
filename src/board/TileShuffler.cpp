/*
 * Picks random tiles to wander and resets their marks afterwards. Each pass sets swapStatus, lets
 * the NumberTile choose its partner and then adds a MovedMark, both of which rule the tile out as
 * a free partner until clearMarks.
 */
#include "board/TileShuffler.hpp"
#include "board/MovedMark.hpp"
#include "board/NumberTile.hpp"
#include "board/TileFaces.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Random.hpp"
#include "state/GameState.hpp"

namespace plv {

TileShuffler::TileShuffler() { expose("clearMarks", &TileShuffler::clearMarks); }

void TileShuffler::shuffle(int passes) {
  if (GameState::current().levelLost)
    return;
  for (int i = 0; i < passes; ++i) {
    auto tiles = GameObject::FindGameObjectsWithTag("Player");
    // An empty list has no index to draw, so the pass is skipped.
    if (tiles.empty())
      continue;
    GameObject *picked =
        tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))];
    auto *box = picked->GetComponent<BoxCollider2D>();
    // A trigger collider means the tile is already in a swap; it is marked but not moved again.
    if (box && !box->isTrigger) {
      if (auto *holder = picked->GetComponent<TileFaces>())
        holder->swapStatus = 0;
      if (auto *p = picked->GetComponent<NumberTile>())
        p->SwapWithANeighbour();
    }
    picked->AddComponent<MovedMark>();
  }
  // The delay outlasts the default 0.1 s swap.
  Invoke("clearMarks", 0.3f);
}

void TileShuffler::clearMarks() {
  for (GameObject *tile : GameObject::FindGameObjectsWithTag("Player")) {
    if (auto *box = tile->GetComponent<BoxCollider2D>())
      box->isTrigger = false;
    if (auto *holder = tile->GetComponent<TileFaces>())
      holder->swapStatus = 1;
    if (auto *mark = tile->GetComponent<MovedMark>())
      Destroy(mark);
  }
}

} // namespace plv
