#include "board/LevelBoard.hpp"
#include "board/PauseBudget.hpp"
#include "levelflow/LevelFlow.hpp"
#include "levelflow/Records.hpp"
#include "state/GameState.hpp"

#include <cmath>

namespace plv {

LevelBoard::LevelBoard() {
  expose("Play", &LevelBoard::Play);
  expose("StartBoard", &LevelBoard::StartBoard);
  expose("PlaceTiles", &LevelBoard::PlaceTiles);
}

void LevelBoard::Awake() { flow = FindObjectOfType<LevelFlow>(); }

void LevelBoard::OnEnable() {
  flow = FindObjectOfType<LevelFlow>();
  Play();
}

// Leaving the play area (home, map) drops a board start still pending: it would otherwise
// lay a board and run its clock behind the welcome panel.
void LevelBoard::OnDisable() { CancelInvoke(); }

const LevelRecord *LevelBoard::level() const { return flow ? flow->currentLevel() : nullptr; }

void LevelBoard::Play() {
  if (getReady)
    Instantiate(getReady);
  // The coming country's flag shows behind "Get ready!", not the last one's.
  if (const LevelRecord *lv = level())
    ShowFlag(*lv);
  // Until the board starts, no win can be read off the previous board's numbers.
  started_ = false;
  Invoke("StartBoard", 4.5f);
  if (flow)
    flow->HideWorldMap();
}

void LevelBoard::StartBoard() {
  GameState::current().levelLost = false;
  GameState::current().wrongTileTapped = 0;
  GameState::current().dueAtWrongTap = 0;
  GameState::current().phase = LevelPhase::Board;
  flow = FindObjectOfType<LevelFlow>();
  if (flow)
    flow->SwitchState();
  const LevelRecord *lv = level();
  if (!lv)
    return;
  readLevel(*lv);
  SetUp(0.0015f);
  // Each board comes with its own pauses.
  if (auto *budget = FindObjectOfType<PauseBudget>())
    budget->ResetBudget();
  GameState::current().nextNumber = lv->firstNumber();
  GameState::current().boardStartedAt = Time::time();
  GameState::current().boardSeconds = 0;
  started_ = true;
}

void LevelBoard::PlaceTiles() { StartCoroutine("placeTiles", placeTiles(0.0015f)); }

int LevelBoard::winNumber() const {
  const LevelRecord *lv = level();
  return lv ? lv->firstNumber() + tileCount : 0;
}

void LevelBoard::Update() { checkWin(); }

bool LevelBoard::boardComplete() const {
  if (!started_ || !level())
    return false;
  GameState &game = GameState::current();
  return game.nextNumber == winNumber() || game.phase == LevelPhase::Quiz;
}

void LevelBoard::checkWin() {
  if (!started_ || !level())
    return;
  if (GameState::current().nextNumber == winNumber() &&
      GameState::current().phase != LevelPhase::Quiz) {
    // Board start to last tap, on the clock that pauses stop.
    GameState::current().boardSeconds =
        static_cast<int>(std::llround(Time::time() - GameState::current().boardStartedAt));
    Records::addDayPlayed();
    GameState::current().phase = LevelPhase::Quiz;
    if (flow)
      flow->SwitchState();
    GameState::current().nextNumber = 0;
  }
}

} // namespace plv
