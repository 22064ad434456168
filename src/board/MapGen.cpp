#include "board/MapGen.hpp"
#include "levelflow/GManager.hpp"
#include "levelflow/SystemManager.hpp"

namespace plv {

MapGen::MapGen() {
  expose("Play", &MapGen::Play);
  expose("StartthePlay", &MapGen::StartthePlay);
  expose("Generateblocks", &MapGen::Generateblocks);
}

void MapGen::Awake() { sm = FindObjectOfType<SystemManager>(); }

void MapGen::OnEnable() {
  sm = FindObjectOfType<SystemManager>();
  Play();
}

// Leaving the play area (home, map) drops a board start still pending: it would otherwise
// lay a board and run its clock behind the welcome panel.
void MapGen::OnDisable() { CancelInvoke(); }

const LevelsMaster *MapGen::level() const { return sm ? sm->currentLevel() : nullptr; }

void MapGen::Play() {
  if (ready)
    Instantiate(ready);
  // The coming country's flag shows behind "Get ready!", not the last one's.
  if (const LevelsMaster *lv = level())
    ShowFlag(*lv);
  // Until the board starts, no win can be read off the previous board's numbers.
  started_ = false;
  Invoke("StartthePlay", 4.5f);
  if (sm)
    sm->HideWorldMap();
}

void MapGen::StartthePlay() {
  SystemManager::over = false;
  SystemManager::myState = SystemState::Default;
  sm = FindObjectOfType<SystemManager>();
  if (sm)
    sm->SwitchState();
  const LevelsMaster *lv = level();
  if (!lv)
    return;
  SetParametres(*lv);
  SetUp(0.0015f);
  GManager::C = lv->firstNumber();
  started_ = true;
}

void MapGen::Generateblocks() { StartCoroutine("genn", genn(0.0015f)); }

int MapGen::winNumber() const {
  const LevelsMaster *lv = level();
  return lv ? lv->firstNumber() + maxblocks : 0;
}

void MapGen::Update() { detectWin(); }

void MapGen::detectWin() {
  if (!started_ || !level())
    return;
  if (GManager::C == winNumber() && SystemManager::myState != SystemState::Quizz) {
    SystemManager::myState = SystemState::Quizz;
    if (sm)
      sm->SwitchState();
    GManager::C = 0;
  }
}

} // namespace plv
