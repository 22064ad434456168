/*
 * Every button handler sets currentGamestate and then calls chechstatus, which opens the Levels
 * scene if the state is Play and otherwise leaves things as they are.
 */
#include "home/gameController.hpp"

namespace plv {

gameController::gameController() {
  expose("Play", &gameController::Play);
  expose("Settings", &gameController::Settings);
  expose("More", &gameController::More);
  expose("Share", &gameController::Share);
  expose("LeaderBoard", &gameController::LeaderBoard);
  expose("Facebook", &gameController::Facebook);
}

void gameController::Start() { currentGamestate = GameState::None; }

void gameController::Play() {
  currentGamestate = GameState::Play;
  chechstatus();
}

void gameController::Settings() {
  currentGamestate = GameState::Settings;
  chechstatus();
}

void gameController::More() {
  currentGamestate = GameState::More;
  chechstatus();
}

void gameController::Share() {
  currentGamestate = GameState::Share;
  chechstatus();
}

void gameController::LeaderBoard() {
  currentGamestate = GameState::LeaderBoard;
  chechstatus();
}

void gameController::Facebook() {
  currentGamestate = GameState::Facebook;
  chechstatus();
}

// Works from currentGamestate alone, so the handlers must assign it first; the other states stay
// recorded in the field with no further effect.
void gameController::chechstatus() {
  if (currentGamestate == GameState::Play)
    SceneManager::LoadScene("Levels");
}

} // namespace plv
