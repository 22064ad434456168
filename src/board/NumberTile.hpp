// NumberTile: a number tile of the main board. Judges its own tap (right: score, refill,
// flip, wander; wrong: the level is lost) and swaps places with a free neighbour when the
// tile mover picks it.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Ui.hpp"

#include <string>
#include <vector>

namespace plv {

class LevelFlow;
class TileShuffler;

class NumberTile : public Behaviour {
public:
  enum class Direction { Right = 0, Down = 1, Left = 2, Up = 3, Null = 4 };
  NumberTile();

  int number = 0;            // the number on the tile
  std::vector<Sprite> faces; // [0] after a right tap, [1] after a wrong one
  Prefab tapBurst;           // the tap effect
  Ref<Slider> perTapBar;     // the per-tap bar
  Ref<LevelFlow> flow;
  Ref<TileShuffler> shuffler;
  bool tapped = false;     // tapped already: further taps are ignored
  Ref<GameObject> dueMark; // shown on this tile when it was due at a wrong tap

  // Wandering.
  Vec3 swapStart{}, swapTarget{};
  std::vector<std::string> freeSides; // free sides found by the running step
  float swapSeconds = 0.1f;           // swap duration, seconds
  Direction direction = Direction::Null;

  void LoseLevel();
  // One wandering step: swaps places with a free neighbour, else goes on the way it went last.
  void SwapWithANeighbour();
  void clean();

  void Start() override;
  void OnMouseUpAsButton() override;

private:
  void findBar();
  static void markDueTile();
  Task flip();
  void swapWith(GameObject *other);
  RayHit2D rays_[4];
};

} // namespace plv
