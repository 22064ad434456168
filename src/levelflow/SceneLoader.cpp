/*
 * Starts scene loads as named coroutines that wait frame by frame until the load is done, and
 * returns from an end panel to the board by switching objects, with no scene load.
 */
#include "levelflow/SceneLoader.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Log.hpp"
#include "services/AudioManager.hpp"

namespace plv {

SceneLoader::SceneLoader() {
  expose("LoadHomeScene", &SceneLoader::LoadHomeScene);
  expose("LoadChallengeScene", &SceneLoader::LoadChallengeScene);
  expose("ReplayFromGameOver", &SceneLoader::ReplayFromGameOver);
  expose("ReplayFromWin", &SceneLoader::ReplayFromWin);
}

// The name is taken by value: the coroutine keeps its own copy, while a reference could dangle
// after the first wait.
Task SceneLoader::loadInBackground(std::string name) {
  auto load = SceneManager::LoadSceneAsync(name);
  while (!load->isDone)
    co_await next_frame();
}

void SceneLoader::LoadHomeScene() { StartCoroutine("loadHome", loadInBackground("PlayField")); }

void SceneLoader::LoadChallengeScene() {
  StartCoroutine("loadChallenge", loadInBackground("Challenge"));
}

void SceneLoader::ReplayFromGameOver() {
  SetShown(gameOverPanel, false);
  SetShown(boardArea, true);
}

void SceneLoader::ReplayFromWin() {
  SetShown(winPanel, false);
  SetShown(boardArea, true);
}

} // namespace plv
