#include "levelflow/GManager.hpp"
#include "board/Metro.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Application.hpp"
#include "platform/Time.hpp"

namespace plv {

GManager::GManager() {
  expose("initializeTries", &GManager::initializeTries);
  expose("PauseUnpause", &GManager::PauseUnpause);
}

void GManager::Awake() {
  Application::targetFrameRate = 60;
  Time::timeScale = 1;
  tries = 3;
}

void GManager::Start() { Time::timeScale = 1; }

void GManager::initializeTries() { tries = 3; }

void GManager::PauseUnpause() {
  if (tries >= 0) {
    bool wasRunning = normal;
    normal = !normal;
    if (wasRunning) {
      Time::timeScale = 0;
      SystemManager::CanPlay = false;
    } else {
      Time::timeScale = 1;
      SystemManager::CanPlay = true;
      if (auto *mover = FindObjectOfType<Metro>())
        mover->tikrar(1);
    }
  }
  tries = tries - 1;
}

} // namespace plv
