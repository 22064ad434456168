/*
 * Sets up a number board when the scene starts and notes which menu button was pressed. Each
 * button method stores its choice in currentGamestate and then calls chechstatus, which reads it
 * back, so the choice must be stored first.
 */
#include "home/GameMaster.hpp"
#include "levelflow/GManager.hpp"

namespace plv {

GameMaster::GameMaster() {
  expose("Play", &GameMaster::Play);
  expose("Settings", &GameMaster::Settings);
  expose("More", &GameMaster::More);
  expose("Share", &GameMaster::Share);
  expose("LeaderBoard", &GameMaster::LeaderBoard);
  expose("Facebook", &GameMaster::Facebook);
}

void GameMaster::Start() {
  currentGamestate = GameState::Welcome;
  countries = WorldWide::Albania;
  BuildMap();
}

// LM gives both the board's parameters and its first number, so the two belong to the same level.
void GameMaster::BuildMap() {
  SetParametres(LM);
  SetUp(kTileWait);
  GManager::C = LM.firstNumber();
}

void GameMaster::IntializeGameState() { currentGamestate = GameState::Welcome; }
void GameMaster::InitializeEarth() { countries = WorldWide::Albania; }

void GameMaster::Play() {
  currentGamestate = GameState::Play;
  chechstatus();
}

void GameMaster::Settings() {
  currentGamestate = GameState::Settings;
  chechstatus();
}

void GameMaster::More() {
  currentGamestate = GameState::More;
  chechstatus();
}

void GameMaster::Share() {
  currentGamestate = GameState::Share;
  chechstatus();
}

void GameMaster::LeaderBoard() {
  currentGamestate = GameState::LeaderBoard;
  chechstatus();
}

void GameMaster::Facebook() {
  currentGamestate = GameState::Facebook;
  chechstatus();
}

// Play loads the "Levels" scene; the other states load nothing.
void GameMaster::chechstatus() {
  if (currentGamestate == GameState::Play)
    SceneManager::LoadScene("Levels");
}

} // namespace plv
