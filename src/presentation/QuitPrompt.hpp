// QuitPrompt: the back key (Escape) first presses the Close of the topmost panel or card;
// with none open it asks "Leave the game?" on a card above everything, and on the card it
// means No. Yes quits (in a browser, which cannot close its page, it goes to the home
// scene); No puts the game back as it is now: time runs again unless something else still
// holds it (a pause, a video).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class QuitPrompt : public Behaviour {
public:
  QuitPrompt() {
    expose("QuitGame", &QuitPrompt::QuitGame);
    expose("AbortQuit", &QuitPrompt::AbortQuit);
  }
  Ref<GameObject> card; // its own animations run on unscaled time: the game is frozen behind it

  void Show();
  void QuitGame();
  void AbortQuit();
  bool asking() const { return asking_; }
  // What the back key does now: close a panel, answer the card, or ask.
  void Back();

private:
  void Update() override;
  void OnDestroy() override;
  bool asking_ = false;
  bool canPlayBefore_ = true;
};

} // namespace plv
