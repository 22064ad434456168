// SystemManager: the main scene's controller. It holds the level catalogue and the panels,
// and moves between phases through SwitchState() on the shared state myState.
#pragma once

#include "levelflow/LevelsMaster.hpp"
#include "platform/Engine.hpp"

#include <string>
#include <vector>

namespace plv {

enum class SystemState {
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
const char *ToString(SystemState s);

class SystemManager : public Behaviour {
public:
  SystemManager();

  // Panels and objects of the scene ------------------------------------------------------
  Ref<GameObject> GameOver, Quizz, Level, ProgressBar;
  Prefab quizztime; // the quiz announcement
  Ref<GameObject> Clouds, backgroundEnd, Victory, skipLevel, QuitPanel, IntroPanel, WelcomePanel,
      MapPanel, SettingsPanel, mp, final;
  const std::vector<LevelsMaster> *Levels = nullptr;

  // Shared game state, for the whole process ---------------------------------------------
  static inline int counter = 0;
  static inline bool over = false;
  static inline bool ss = true;
  static inline bool CanPlay = true;
  static inline std::string gdpr = "0";
  static inline SystemState myState = SystemState::Default;
  static inline bool Finished = false;
  static inline bool isfailed = false;
  static inline int score = 0;
  static inline int maxscore = 0;
  static constexpr int kLastLevel = 49;
  static void resetShared();

  const LevelsMaster *currentLevel() const;

  // State machine ------------------------------------------------------------------------
  void SwitchState();
  void Hideallshit();
  void CleanButtons();
  void ShowQuizz();
  void VictoryCall();
  void LoadLevels();
  void hideSkipLevel();
  void HideInroPanel();
  void StartThePlay();
  void HideWorldMap();
  void ShowSettings();
  void HideSettings();
  void Gohome();
  void SwitchOnOff();
  void QuittheGAme();
  void AbortQuit();
  void skipLevelCall();
  void SkipLevel();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  void recoverLastLevel();
  void RestetLevels();
  void resetScore();
  void Destroy(const std::vector<GameObject *> &buttons);
  void CloudsCall();
  void PlayFieldCall();
  void preQuizzTimeCall();
  void LevelCompletedCall();
  void GameOverCall();
  void switchtoChallenge();
  void HideWilcomePanel();
  void showQuitPanel();
  void CheckQuitCall();
  void skipSequence();
};

// Shows or hides a scene object held by reference; a missing one is skipped.
void SetShown(const Ref<GameObject> &object, bool shown);

} // namespace plv
