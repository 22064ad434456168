// LevelFlow: the main scene's controller. It holds the level catalogue and the panels,
// and moves between phases through SwitchState() on the shared state myState.
#pragma once

#include "levelflow/LevelRecord.hpp"
#include "platform/Engine.hpp"

#include <string>
#include <vector>

namespace plv {

enum class LevelPhase {
  GameOver = 0,
  Quizz = 1,
  Level = 2,
  Default = 3,
  hideall = 4,
  Country = 5,
  Skip = 6,
  intro = 7,
  Map = 8,
  none = 9
};
const char *ToString(LevelPhase s);

class LevelFlow : public Behaviour {
public:
  LevelFlow();

  // Panels and objects of the scene ------------------------------------------------------
  Ref<GameObject> GameOver, Quizz, Level, ProgressBar;
  Prefab quizAnnouncement; // the quiz announcement
  Ref<GameObject> Clouds, boardBackdrop, Victory, skipLevel, QuitPanel, IntroPanel, WelcomePanel,
      MapPanel, SettingsPanel, mp, final;
  const std::vector<LevelRecord> *Levels = nullptr;

  // Shared game state, for the whole process ---------------------------------------------
  static inline int counter = 0;
  static inline bool over = false;
  static inline bool ss = true;
  static inline bool CanPlay = true;
  static inline std::string gdpr = "0";
  static inline LevelPhase myState = LevelPhase::Default;
  static inline bool Finished = false;
  static inline bool isfailed = false;
  static inline int score = 0;
  static inline int maxscore = 0;
  static constexpr int kLastLevel = 49;
  static void resetShared();

  const LevelRecord *currentLevel() const;

  // State machine ------------------------------------------------------------------------
  void SwitchState();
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
  void EnableShuffling();
  void QuitGame();
  void AbortQuit();
  void ShowSkipOffer();
  void SkipLevel();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  void restoreSavedLevel();
  void resetProgress();
  void resetScore();
  void Destroy(const std::vector<GameObject *> &buttons);
  void showClouds();
  void showBoard();
  void AnnounceQuiz();
  void ShowLevelComplete();
  void ShowGameOver();
  void GoToChallenge();
  void HideWelcomePanel();
  void showQuitCard();
  void checkQuitKey();
  void skipToNextLevel();
};

// Shows or hides a scene object held by reference; a missing one is skipped.
void SetShown(const Ref<GameObject> &object, bool shown);

} // namespace plv
