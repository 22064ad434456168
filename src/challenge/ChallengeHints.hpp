// ChallengeHints: the challenge hints. Keeps the count (stored under "_helps"), shows it, spends
// one to mark the tile due next, and asks the advertising manager for a video that pays more.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class ChallengeHints : public Behaviour {
public:
  ChallengeHints();

  Ref<Text> countLabel;
  Ref<Button> hintButton;

  void LoadHints();
  void ShowNextTile();
  void ShowFirstTile();
  void WatchVideoForHints();
  void UpdateHintLabel();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;

private:
  void show();
  // The free mark of the scene's first attempt, once its tiles are there.
  void markFirstTile();
  bool freeMarkOwed_ = false;
  // Writes the count whenever it differs from what the store holds, so that hints earned or
  // spent survive the process being ended in the background.
  void store();
  int stored_ = -1;
};

} // namespace plv
