/*
 * Each button handler stores its choice in pressed and then calls followPressed, which loads the
 * Levels scene for Play and does nothing for the other choices.
 */
#include "home/MenuButtons.hpp"

namespace plv {

MenuButtons::MenuButtons() {
  expose("Play", &MenuButtons::Play);
  expose("Settings", &MenuButtons::Settings);
  expose("More", &MenuButtons::More);
  expose("Share", &MenuButtons::Share);
  expose("LeaderBoard", &MenuButtons::LeaderBoard);
  expose("SocialPage", &MenuButtons::SocialPage);
}

void MenuButtons::Start() { pressed = MenuChoice::None; }

void MenuButtons::Play() {
  pressed = MenuChoice::Play;
  followPressed();
}

void MenuButtons::Settings() {
  pressed = MenuChoice::Settings;
  followPressed();
}

void MenuButtons::More() {
  pressed = MenuChoice::More;
  followPressed();
}

void MenuButtons::Share() {
  pressed = MenuChoice::Share;
  followPressed();
}

void MenuButtons::LeaderBoard() {
  pressed = MenuChoice::LeaderBoard;
  followPressed();
}

void MenuButtons::SocialPage() {
  pressed = MenuChoice::SocialPage;
  followPressed();
}

// Takes its choice from pressed, not from an argument, so a handler must set the field before
// calling or the previous choice would be followed.
void MenuButtons::followPressed() {
  if (pressed == MenuChoice::Play)
    SceneManager::LoadScene("Levels");
}

} // namespace plv
