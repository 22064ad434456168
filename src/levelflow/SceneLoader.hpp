// SceneLoader: moves the game to another scene in the background, and brings a board back
// after the game-over or win panel.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SceneLoader : public Behaviour {
public:
  SceneLoader();
  Ref<GameObject> boardArea; // shown to play again; its activation starts a board
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> winPanel;

  void LoadHomeScene();
  void LoadChallengeScene();
  void ReplayFromGameOver();
  void ReplayFromWin();

private:
  Task loadInBackground(std::string name);
};

} // namespace plv
