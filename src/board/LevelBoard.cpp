#include "board/LevelBoard.hpp"
#include "levelflow/LevelFlow.hpp"
#include "levelflow/PauseBudget.hpp"

namespace plv {

LevelBoard::LevelBoard() {
  expose("Play", &LevelBoard::Play);
  expose("StartBoard", &LevelBoard::StartBoard);
  expose("PlaceTiles", &LevelBoard::PlaceTiles);
}

void LevelBoard::Awake() { sm = FindObjectOfType<LevelFlow>(); }

void LevelBoard::OnEnable() {
  sm = FindObjectOfType<LevelFlow>();
  Play();
}

// Leaving the play area (home, map) drops a board start still pending: it would otherwise
// lay a board and run its clock behind the welcome panel.
void LevelBoard::OnDisable() { CancelInvoke(); }

const LevelRecord *LevelBoard::level() const { return sm ? sm->currentLevel() : nullptr; }

void LevelBoard::Play() {
  if (ready)
    Instantiate(ready);
  // The coming country's flag shows behind "Get ready!", not the last one's.
  if (const LevelRecord *lv = level())
    ShowFlag(*lv);
  // Until the board starts, no win can be read off the previous board's numbers.
  started_ = false;
  Invoke("StartBoard", 4.5f);
  if (sm)
    sm->HideWorldMap();
}

void LevelBoard::StartBoard() {
  LevelFlow::over = false;
  LevelFlow::myState = LevelPhase::Default;
  sm = FindObjectOfType<LevelFlow>();
  if (sm)
    sm->SwitchState();
  const LevelRecord *lv = level();
  if (!lv)
    return;
  readLevel(*lv);
  SetUp(0.0015f);
  PauseBudget::C = lv->firstNumber();
  started_ = true;
}

void LevelBoard::PlaceTiles() { StartCoroutine("placeTiles", placeTiles(0.0015f)); }

int LevelBoard::winNumber() const {
  const LevelRecord *lv = level();
  return lv ? lv->firstNumber() + tileCount : 0;
}

void LevelBoard::Update() { checkWin(); }

void LevelBoard::checkWin() {
  if (!started_ || !level())
    return;
  if (PauseBudget::C == winNumber() && LevelFlow::myState != LevelPhase::Quizz) {
    LevelFlow::myState = LevelPhase::Quizz;
    if (sm)
      sm->SwitchState();
    PauseBudget::C = 0;
  }
}

} // namespace plv
