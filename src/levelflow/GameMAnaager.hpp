// GameMAnaager: moves the game to another scene in the background, and brings a board back
// after the game-over or win panel.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class GameMAnaager : public Behaviour {
public:
  GameMAnaager();
  Ref<GameObject> mapper; // shown to play again; its activation starts a board
  Ref<GameObject> uiGameover;
  Ref<GameObject> uiWin;

  void LoadHomeScene();
  void LoadChallengeScene();
  void ReplayfromGameOver();
  void ReplayfromWin();

private:
  Task LoadYourAsyncScene(std::string name);
};

} // namespace plv
