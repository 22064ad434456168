#include "levelflow/LevelFlow.hpp"
#include "board/LevelBoard.hpp"
#include "levelflow/SceneLoader.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Settings.hpp"
#include "platform/Time.hpp"
#include "services/AdvertManager.hpp"

namespace plv {

const char *ToString(LevelPhase s) {
  switch (s) {
  case LevelPhase::GameOver:
    return "GameOver";
  case LevelPhase::Quizz:
    return "Quizz";
  case LevelPhase::Level:
    return "Level";
  case LevelPhase::Default:
    return "Default";
  case LevelPhase::hideall:
    return "hideall";
  case LevelPhase::Country:
    return "Country";
  case LevelPhase::Skip:
    return "Skip";
  case LevelPhase::intro:
    return "intro";
  case LevelPhase::Map:
    return "Map";
  case LevelPhase::none:
    return "none";
  }
  return "unknown";
}

void SetShown(const Ref<GameObject> &object, bool shown) {
  if (GameObject *o = object.get())
    o->SetActive(shown);
}

void LevelFlow::resetShared() {
  counter = 0;
  over = false;
  ss = true;
  CanPlay = true;
  gdpr = std::string("0"); // not the literal: g++ 12 warns falsely (-Wrestrict) on it
  myState = LevelPhase::Default;
  Finished = false;
  isfailed = false;
  score = 0;
  maxscore = 0;
}

LevelFlow::LevelFlow() {
  expose("SwitchState", &LevelFlow::SwitchState);
  expose("HideAllPanels", &LevelFlow::HideAllPanels);
  expose("ClearTiles", &LevelFlow::ClearTiles);
  expose("ShowQuiz", &LevelFlow::ShowQuiz);
  expose("ShowVictory", &LevelFlow::ShowVictory);
  expose("ShowMap", &LevelFlow::ShowMap);
  expose("HideSkipOffer", &LevelFlow::HideSkipOffer);
  expose("HideIntroPanel", &LevelFlow::HideIntroPanel);
  expose("StartPlay", &LevelFlow::StartPlay);
  expose("HideWorldMap", &LevelFlow::HideWorldMap);
  expose("ShowSettings", &LevelFlow::ShowSettings);
  expose("HideSettings", &LevelFlow::HideSettings);
  expose("GoHome", &LevelFlow::GoHome);
  expose("EnableShuffling", &LevelFlow::EnableShuffling);
  expose("QuitGame", &LevelFlow::QuitGame);
  expose("AbortQuit", &LevelFlow::AbortQuit);
  expose("ShowSkipOffer", &LevelFlow::ShowSkipOffer);
  expose("SkipLevel", &LevelFlow::SkipLevel);
  // Reached by delayed calls.
  expose("ShowGameOver", &LevelFlow::ShowGameOver);
  expose("AnnounceQuiz", &LevelFlow::AnnounceQuiz);
  expose("ShowLevelComplete", &LevelFlow::ShowLevelComplete);
  expose("GoToChallenge", &LevelFlow::GoToChallenge);
}

const LevelRecord *LevelFlow::currentLevel() const {
  if (!Levels || counter < 0 || counter >= static_cast<int>(Levels->size()))
    return nullptr;
  return &(*Levels)[static_cast<size_t>(counter)];
}

// Lifecycle ------------------------------------------------------------------------------

void LevelFlow::Awake() {
  myState = LevelPhase::intro;
  SwitchState();
  restoreSavedLevel();
}

void LevelFlow::OnEnable() { restoreSavedLevel(); }

void LevelFlow::Start() {
  myState = LevelPhase::none;
  SwitchState();
  gdpr = PlayerPrefs::GetString("_gdpr");
}

void LevelFlow::Update() { checkQuitKey(); }

void LevelFlow::checkQuitKey() {
  if (Input::GetKeyDown(KeyCode::Escape))
    showQuitCard();
}

// Level catalogue and game state -----------------------------------------------------------

void LevelFlow::restoreSavedLevel() {
  CanPlay = true;
  // A damaged or hand-edited store must not index past the catalogue.
  counter = Clamp(PlayerPrefs::GetInt("level"), 0, kLastLevel);
}

void LevelFlow::resetProgress() { PlayerPrefs::SetInt("level", 0); }

void LevelFlow::resetScore() { score = 0; }

void LevelFlow::ShowSkipOffer() { SetShown(skipLevel, true); }

void LevelFlow::SkipLevel() { counter = Clamp(counter + 1, 0, kLastLevel); }

// State machine ----------------------------------------------------------------------------

void LevelFlow::SwitchState() {
  Trace::event(std::string("state ") + ToString(myState));
  switch (myState) {
  case LevelPhase::GameOver:
    showClouds();
    Invoke("ShowGameOver", 1.0f);
    break;
  case LevelPhase::Quizz:
    showClouds();
    Invoke("AnnounceQuiz", 1.0f);
    break;
  case LevelPhase::Level:
    showClouds();
    Invoke("ShowLevelComplete", 1.0f);
    break;
  case LevelPhase::Default:
    showBoard();
    break;
  case LevelPhase::hideall:
  case LevelPhase::none:
    HideAllPanels();
    break;
  case LevelPhase::Skip:
    skipToNextLevel();
    break;
  case LevelPhase::intro:
    SetShown(IntroPanel, true);
    HideAllPanels();
    break;
  case LevelPhase::Country:
  case LevelPhase::Map:
    break;
  }
}

void LevelFlow::skipToNextLevel() {
  counter = Clamp(counter, 0, kLastLevel);
  PlayerPrefs::SetInt("level", counter);
  SetShown(skipLevel, false);
  score = 0;
  maxscore = 0;
  myState = LevelPhase::hideall;
  SwitchState();
  if (auto *gen = FindObjectOfType<LevelBoard>())
    gen->Play();
}

void LevelFlow::HideAllPanels() {
  for (auto *panel :
       {&ProgressBar, &Quizz, &GameOver, &Level, &boardBackdrop, &Victory, &skipLevel, &QuitPanel})
    SetShown(*panel, false);
  ClearTiles();
}

void LevelFlow::ClearTiles() { Destroy(GameObject::FindGameObjectsWithTag("Player")); }

void LevelFlow::Destroy(const std::vector<GameObject *> &buttons) {
  for (GameObject *b : buttons)
    plv::Destroy(b);
}

void LevelFlow::showClouds() { SetShown(Clouds, true); }

void LevelFlow::showBoard() {
  resetScore();
  HideAllPanels();
  ClearTiles();
  SetShown(boardBackdrop, true);
  SetShown(ProgressBar, true);
}

void LevelFlow::AnnounceQuiz() {
  if (quizAnnouncement)
    Instantiate(quizAnnouncement);
  SetShown(ProgressBar, false);
  ClearTiles();
}

void LevelFlow::ShowQuiz() {
  HideAllPanels();
  SetShown(Quizz, true);
}

void LevelFlow::ShowLevelComplete() {
  if (counter != kLastLevel)
    showClouds();
  HideAllPanels();
  SetShown(Level, true);
  if (counter == kLastLevel) {
    SetShown(final, true);
    Invoke("GoToChallenge", 2.0f);
    counter = 0;
  } else {
    counter = counter + 1;
  }
  PlayerPrefs::SetInt("level", counter);
}

void LevelFlow::ShowGameOver() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->ShowInterstitial();
  HideAllPanels();
  SetShown(GameOver, true);
  ClearTiles();
}

void LevelFlow::GoToChallenge() {
  SetShown(final, false);
  if (auto *loader = FindObjectOfType<SceneLoader>())
    loader->LoadChallengeScene();
}

void LevelFlow::ShowVictory() {
  SetShown(Victory, true);
  SetShown(Level, false);
}

void LevelFlow::ShowMap() {
  score = 0;
  maxscore = 0;
  myState = LevelPhase::hideall;
  SwitchState();
  SetShown(MapPanel, true);
  SetShown(Victory, false);
}

void LevelFlow::HideSkipOffer() { SetShown(skipLevel, false); }

void LevelFlow::HideIntroPanel() {
  SetShown(IntroPanel, false);
  SetShown(WelcomePanel, true);
}

void LevelFlow::HideWelcomePanel() { SetShown(WelcomePanel, false); }

void LevelFlow::StartPlay() {
  SetShown(mp, true);
  HideWelcomePanel();
}

void LevelFlow::HideWorldMap() { SetShown(MapPanel, false); }
void LevelFlow::ShowSettings() { SetShown(SettingsPanel, true); }
void LevelFlow::HideSettings() { SetShown(SettingsPanel, false); }

void LevelFlow::GoHome() {
  ClearTiles();
  HideAllPanels();
  SetShown(mp, false);
  SetShown(WelcomePanel, true);
}

void LevelFlow::EnableShuffling() { ss = true; }

void LevelFlow::showQuitCard() {
  CanPlay = false;
  Time::timeScale = 0;
  SetShown(QuitPanel, true);
}

void LevelFlow::QuitGame() {
  Application::Quit();
  SetShown(QuitPanel, false);
}

void LevelFlow::AbortQuit() {
  CanPlay = true;
  Time::timeScale = 1;
  SetShown(QuitPanel, false);
}

} // namespace plv
