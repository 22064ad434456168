// gameController: a second home menu behaviour with the same six buttons as GameMaster,
// without board or globe. Only Play leads anywhere: it opens the main scene.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class gameController : public Behaviour {
public:
  enum class GameState { None = 0, Play, Settings, More, Share, LeaderBoard, Facebook };

  gameController();
  GameState currentGamestate = GameState::None;

  void Play();
  void Settings();
  void More();
  void Share();
  void LeaderBoard();
  void Facebook();

  void Start() override;

private:
  void chechstatus();
};

} // namespace plv
