#include "levelflow/GameMAnaager.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Log.hpp"
#include "services/AudioManager.hpp"

namespace plv {

GameMAnaager::GameMAnaager() {
  expose("LoadHomeScene", &GameMAnaager::LoadHomeScene);
  expose("LoadChallengeScene", &GameMAnaager::LoadChallengeScene);
  expose("ReplayfromGameOver", &GameMAnaager::ReplayfromGameOver);
  expose("ReplayfromWin", &GameMAnaager::ReplayfromWin);
}

Task GameMAnaager::LoadYourAsyncScene(std::string name) {
  auto load = SceneManager::LoadSceneAsync(name);
  while (!load->isDone)
    co_await next_frame();
}

void GameMAnaager::LoadHomeScene() {
  StartCoroutine("LoadYourAsyncSceneHome", LoadYourAsyncScene("PlayField"));
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->Click();
  else
    Debug::Log("No Audio Manager in The Scene");
}

void GameMAnaager::LoadChallengeScene() {
  StartCoroutine("LoadYourAsyncSceneChallenge", LoadYourAsyncScene("Challenge"));
}

void GameMAnaager::ReplayfromGameOver() {
  SetShown(uiGameover, false);
  SetShown(mapper, true);
}

void GameMAnaager::ReplayfromWin() {
  SetShown(uiWin, false);
  SetShown(mapper, true);
}

} // namespace plv
