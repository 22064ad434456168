// LevelBoard: builds the current level's board 4.5 s after a request, and moves the game to
// the quiz once the last number has been tapped.
#pragma once

#include "board/NumberBoard.hpp"
#include "levelflow/BoardRequest.hpp"

namespace plv {

class LevelFlow;

class LevelBoard : public NumberBoard, public BoardRequest {
public:
  LevelBoard();
  Prefab getReady; // the get-ready object
  Ref<LevelFlow> flow;

  void Play() override;
  void StartBoard();
  int winNumber() const;
  bool boardStarted() const { return started_; }
  // Every number of the board started last has been tapped.
  bool boardComplete() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void PlaceTiles();
  void checkWin();
  const LevelRecord *level() const;
  bool started_ = false; // a board has started since the latest request
};

} // namespace plv
