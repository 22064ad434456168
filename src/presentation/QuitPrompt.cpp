#include "presentation/QuitPrompt.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Time.hpp"

namespace plv {

void QuitPrompt::Update() {
  if (Input::GetKeyDown(KeyCode::Escape))
    Show();
}

void QuitPrompt::Show() {
  if (asking_)
    return;
  asking_ = true;
  GameState &game = GameState::current();
  timeScaleBefore_ = Time::timeScale;
  canPlayBefore_ = game.canPlay;
  game.canPlay = false;
  Time::timeScale = 0;
  SetShown(card, true);
}

void QuitPrompt::QuitGame() {
  Application::Quit();
  SetShown(card, false);
}

void QuitPrompt::AbortQuit() {
  if (!asking_)
    return;
  asking_ = false;
  GameState::current().canPlay = canPlayBefore_;
  Time::timeScale = timeScaleBefore_;
  SetShown(card, false);
}

} // namespace plv
