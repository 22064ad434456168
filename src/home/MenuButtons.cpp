#include "home/MenuButtons.hpp"

namespace plv {

MenuButtons::MenuButtons() {
  expose("Play", &MenuButtons::Play);
  expose("Settings", &MenuButtons::Settings);
  expose("More", &MenuButtons::More);
  expose("Share", &MenuButtons::Share);
  expose("LeaderBoard", &MenuButtons::LeaderBoard);
  expose("Facebook", &MenuButtons::Facebook);
}

void MenuButtons::Start() { pressed = GameState::None; }

void MenuButtons::Play() {
  pressed = GameState::Play;
  followPressed();
}

void MenuButtons::Settings() {
  pressed = GameState::Settings;
  followPressed();
}

void MenuButtons::More() {
  pressed = GameState::More;
  followPressed();
}

void MenuButtons::Share() {
  pressed = GameState::Share;
  followPressed();
}

void MenuButtons::LeaderBoard() {
  pressed = GameState::LeaderBoard;
  followPressed();
}

void MenuButtons::Facebook() {
  pressed = GameState::Facebook;
  followPressed();
}

void MenuButtons::followPressed() {
  if (pressed == GameState::Play)
    SceneManager::LoadScene("Levels");
}

} // namespace plv
