// ChallengeStart: the challenge's start. The player picks the grid's side (3 to 7) and whether
// the tiles mirror themselves, sees the best time that stands for that choice, and starts;
// or plays the day's board, the same for every player, whose button shows the day's time
// once it is done. The back key leads home from here.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <vector>

namespace plv {

class ChallengeStart : public Behaviour {
public:
  ChallengeStart();

  std::vector<Ref<Image>> sideButtons; // 3 x 3 first
  Ref<Image> mirrorOn, mirrorOff;
  Ref<Text> bestLine;       // the best time for the choice, or that there is none yet
  Ref<Text> dailyLabel;     // the Daily button's: its name, or today's time once played
  Ref<GameObject> board;    // shown to start an attempt
  Ref<GameObject> firstTip; // the first challenge's tip, shown with the attempt
  Color chosenColor, otherColor, chosenRing;

  void PickSide3();
  void PickSide4();
  void PickSide5();
  void PickSide6();
  void PickSide7();
  void MirrorOn();
  void MirrorOff();
  void StartAttempt();
  void PlayDaily();

  void OnEnable() override;
  void Update() override;

private:
  void pick(int side);
  void show();
  void begin();
};

} // namespace plv
