// BoardRequest: the level's board (board/LevelBoard) as the level flow below it sees it: asked
// to play, it builds the current level's board a moment later.
#pragma once

namespace plv {

class BoardRequest {
public:
  virtual ~BoardRequest() = default;
  virtual void Play() = 0;
};

} // namespace plv
