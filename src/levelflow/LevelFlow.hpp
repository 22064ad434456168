// LevelFlow: the main scene's controller. It holds the level catalogue and the panels,
// and moves between phases through SwitchState() on GameState::phase.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"
#include "state/GameState.hpp"
#include "state/PhaseSwitch.hpp"

#include <string>
#include <vector>

namespace plv {

class LevelFlow : public Behaviour, public PhaseSwitch {
public:
  LevelFlow();

  // Panels and objects of the scene ------------------------------------------------------
  Ref<GameObject> gameOverPanel, quizPanel, levelCompletePanel, timeBars;
  Prefab quizAnnouncement; // the quiz announcement
  Ref<GameObject> clouds, boardBackdrop, victoryPanel, skipOffer, introPanel, welcomePanel,
      mapPanel, settingsPanel, playArea;
  Ref<Text> gameOverLine; // what lost the level
  // The level card's Next, Map and Home, and the one button that stands in for them on the
  // fiftieth country, which leads to Victory.
  std::vector<Ref<GameObject>> levelCardWaysOn;
  Ref<GameObject> tourEndButton;
  const std::vector<LevelRecord> *levels = nullptr;

  static constexpr int kLastLevel = 49;
  const LevelRecord *currentLevel() const;

  // State machine ------------------------------------------------------------------------
  void SwitchState() override;
  void HideAllPanels();
  void ClearTiles();
  void ShowQuiz();
  void ShowVictory();
  void ShowMap();
  void HideSkipOffer();
  void HideIntroPanel();
  void StartPlay();
  void HideWorldMap();
  void ShowSettings();
  void HideSettings();
  void GoHome();
  void ShowSkipOffer();
  void SkipLevel();
  // Plays a country done before again, its board and quiz; the tour's saved level stays.
  void ReplayCountry(int index);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

private:
  void restoreSavedLevel();
  void endReplay();
  void resetScore();
  void showClouds();
  void showBoard();
  void AnnounceQuiz();
  void ShowLevelComplete();
  void noteRecords();
  void ShowGameOver();
  void GoToChallenge();
  void HideWelcomePanel();
  void skipToNextLevel();
};

// Shows or hides a scene object held by reference; a missing one is skipped.
void SetShown(const Ref<GameObject> &object, bool shown);

} // namespace plv
