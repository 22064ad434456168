/*
 * Runs the quit question behind the back key. Show saves canPlay, blocks play and holds the clock;
 * AbortQuit undoes this, while QuitGame quits or loads the PlayField scene. asking_ tells the
 * calls which state the card is in.
 */
#include "presentation/QuitPrompt.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/Ui.hpp"
#include "platform/World.hpp"

namespace plv {

namespace {
// The clock is held and released under this one name, so holds under other names are left alone.
constexpr const char *kHold = "quit";
}

void QuitPrompt::Update() {
  if (Input::GetKeyDown(KeyCode::Escape))
    Back();
}

void QuitPrompt::Back() {
  if (asking_) {
    AbortQuit();
    return;
  }
  if (Button *close = BackButtonOnTop()) {
    Trace::event("press " + close->gameObject()->name);
    close->click();
    return;
  }
  Show();
}

void QuitPrompt::Show() {
  // A second Show would save the already cleared canPlay, and No would then leave the game
  // blocked.
  if (asking_)
    return;
  asking_ = true;
  GameState &game = GameState::current();
  canPlayBefore_ = game.canPlay;
  game.canPlay = false;
  Time::hold(kHold, true);
  SetShown(card, true);
}

void QuitPrompt::QuitGame() {
  if (Application::canQuit) {
    Application::Quit();
    SetShown(card, false);
    return;
  }
  // A page cannot close itself: leaving is going home, where the game starts afresh.
  asking_ = false;
  // True rather than the saved value, since the game starts afresh instead of resuming.
  GameState::current().canPlay = true;
  Time::hold(kHold, false);
  SetShown(card, false);
  SceneManager::LoadScene("PlayField");
}

void QuitPrompt::AbortQuit() {
  if (!asking_)
    return;
  asking_ = false;
  GameState::current().canPlay = canPlayBefore_;
  Time::hold(kHold, false);
  SetShown(card, false);
}

void QuitPrompt::OnDestroy() {
  // Without this, a prompt destroyed while open would leave the clock held.
  if (asking_)
    Time::hold(kHold, false);
}

} // namespace plv
