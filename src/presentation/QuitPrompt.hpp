// QuitPrompt: the back key (Escape) asks "Leave the game?" on a card above everything. Yes
// quits; No puts the game back exactly as it was, running or paused.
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

private:
  void Update() override;
  bool asking_ = false;
  float timeScaleBefore_ = 1;
  bool canPlayBefore_ = true;
};

} // namespace plv
