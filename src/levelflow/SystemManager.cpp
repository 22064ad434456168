/*
 * Drives the main scene's phases: the static myState is set first, then SwitchState() acts on it
 * once. Game over, quiz and level completion raise the clouds at once and change the panels a
 * second later through Invoke. The static counter is the index into the catalogue and is kept in
 * the "level" setting between runs. Hideallshit() clears the common panels, so a phase calls it
 * before showing its own.
 */
#include "levelflow/SystemManager.hpp"
#include "board/MapGen.hpp"
#include "levelflow/GameMAnaager.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Settings.hpp"
#include "platform/Time.hpp"
#include "services/AdmobManagerGo.hpp"

namespace plv {

const char *ToString(SystemState s) {
  switch (s) {
  case SystemState::GameOver:
    return "GameOver";
  case SystemState::Quizz:
    return "Quizz";
  case SystemState::Level:
    return "Level";
  case SystemState::Default:
    return "Default";
  case SystemState::hideall:
    return "hideall";
  case SystemState::Country:
    return "Country";
  case SystemState::Skip:
    return "Skip";
  case SystemState::intro:
    return "intro";
  case SystemState::Map:
    return "Map";
  case SystemState::none:
    return "none";
  }
  return "unknown";
}

void SetShown(const Ref<GameObject> &object, bool shown) {
  if (GameObject *o = object.get())
    o->SetActive(shown);
}

// These statics outlive any one SystemManager, so a fresh start within the same process has to put
// them back. The stored "level" is not touched.
void SystemManager::resetShared() {
  counter = 0;
  over = false;
  ss = true;
  CanPlay = true;
  gdpr = std::string("0"); // not the literal: g++ 12 warns falsely (-Wrestrict) on it
  myState = SystemState::Default;
  Finished = false;
  isfailed = false;
  score = 0;
  maxscore = 0;
}

// Delayed calls go by name: a string given to Invoke() must match one registered here.
SystemManager::SystemManager() {
  expose("SwitchState", &SystemManager::SwitchState);
  expose("Hideallshit", &SystemManager::Hideallshit);
  expose("CleanButtons", &SystemManager::CleanButtons);
  expose("ShowQuizz", &SystemManager::ShowQuizz);
  expose("VictoryCall", &SystemManager::VictoryCall);
  expose("LoadLevels", &SystemManager::LoadLevels);
  expose("hideSkipLevel", &SystemManager::hideSkipLevel);
  expose("HideInroPanel", &SystemManager::HideInroPanel);
  expose("StartThePlay", &SystemManager::StartThePlay);
  expose("HideWorldMap", &SystemManager::HideWorldMap);
  expose("ShowSettings", &SystemManager::ShowSettings);
  expose("HideSettings", &SystemManager::HideSettings);
  expose("Gohome", &SystemManager::Gohome);
  expose("SwitchOnOff", &SystemManager::SwitchOnOff);
  expose("QuittheGAme", &SystemManager::QuittheGAme);
  expose("AbortQuit", &SystemManager::AbortQuit);
  expose("skipLevelCall", &SystemManager::skipLevelCall);
  expose("SkipLevel", &SystemManager::SkipLevel);
  // Reached by delayed calls.
  expose("GameOverCall", &SystemManager::GameOverCall);
  expose("preQuizzTimeCall", &SystemManager::preQuizzTimeCall);
  expose("LevelCompletedCall", &SystemManager::LevelCompletedCall);
  expose("switchtoChallenge", &SystemManager::switchtoChallenge);
}

// Null without a catalogue or when counter lies outside it: with 10 entries, counter 10 already
// gives null. The pointer leads into the vector itself, so it must not be kept across a change to
// that vector.
const LevelsMaster *SystemManager::currentLevel() const {
  if (!Levels || counter < 0 || counter >= static_cast<int>(Levels->size()))
    return nullptr;
  return &(*Levels)[static_cast<size_t>(counter)];
}

// Lifecycle ------------------------------------------------------------------------------

void SystemManager::Awake() {
  myState = SystemState::intro;
  SwitchState();
  recoverLastLevel();
}

void SystemManager::OnEnable() { recoverLastLevel(); }

void SystemManager::Start() {
  // Clears the common panels once more; IntroPanel is not among them and stays up from Awake().
  myState = SystemState::none;
  SwitchState();
  gdpr = PlayerPrefs::GetString("_gdpr");
}

void SystemManager::Update() { CheckQuitCall(); }

void SystemManager::CheckQuitCall() {
  if (Input::GetKeyDown(KeyCode::Escape))
    showQuitPanel();
}

// Level catalogue and game state -----------------------------------------------------------

void SystemManager::recoverLastLevel() {
  CanPlay = true;
  // A damaged or hand-edited store must not index past the catalogue.
  counter = Clamp(PlayerPrefs::GetInt("level"), 0, kLastLevel);
}

void SystemManager::RestetLevels() { PlayerPrefs::SetInt("level", 0); }

void SystemManager::resetScore() { score = 0; }

void SystemManager::skipLevelCall() { SetShown(skipLevel, true); }

// Moves the counter in memory only: 48 becomes 49, and 49 stays. skipSequence() stores it; until
// then recoverLastLevel() would bring the old value back.
void SystemManager::SkipLevel() { counter = Clamp(counter + 1, 0, kLastLevel); }

// State machine ----------------------------------------------------------------------------

void SystemManager::SwitchState() {
  Trace::event(std::string("state ") + ToString(myState));
  switch (myState) {
  case SystemState::GameOver:
    CloudsCall();
    // GameOverCall() does not look at myState again, so it runs even if another phase is set
    // within this second.
    Invoke("GameOverCall", 1.0f);
    break;
  case SystemState::Quizz:
    CloudsCall();
    Invoke("preQuizzTimeCall", 1.0f);
    break;
  case SystemState::Level:
    CloudsCall();
    Invoke("LevelCompletedCall", 1.0f);
    break;
  case SystemState::Default:
    PlayFieldCall();
    break;
  case SystemState::hideall:
  case SystemState::none:
    Hideallshit();
    break;
  case SystemState::Skip:
    skipSequence();
    break;
  case SystemState::intro:
    SetShown(IntroPanel, true);
    Hideallshit();
    break;
  // These two are traced but change no panel here.
  case SystemState::Country:
  case SystemState::Map:
    break;
  }
}

// Stores the counter, then passes through hideall by a nested SwitchState(). That goes one level
// deep, since hideall sets no further state, and myState is left at hideall.
void SystemManager::skipSequence() {
  counter = Clamp(counter, 0, kLastLevel);
  PlayerPrefs::SetInt("level", counter);
  SetShown(skipLevel, false);
  score = 0;
  maxscore = 0;
  myState = SystemState::hideall;
  SwitchState();
  // Comes last because the hideall step destroys the objects tagged "Player", which would take any
  // that Play() had already made.
  if (auto *gen = FindObjectOfType<MapGen>())
    gen->Play();
}

// Leaves Clouds, IntroPanel, WelcomePanel, MapPanel, SettingsPanel, mp and final as they are;
// whoever shows one of those must hide it separately.
void SystemManager::Hideallshit() {
  for (auto *panel :
       {&ProgressBar, &Quizz, &GameOver, &Level, &backgroundEnd, &Victory, &skipLevel, &QuitPanel})
    SetShown(*panel, false);
  CleanButtons();
}

void SystemManager::CleanButtons() { Destroy(GameObject::FindGameObjectsWithTag("Player")); }

void SystemManager::Destroy(const std::vector<GameObject *> &buttons) {
  // The qualifier is needed: inside the class, plain Destroy finds the member that takes a vector.
  for (GameObject *b : buttons)
    plv::Destroy(b);
}

void SystemManager::CloudsCall() { SetShown(Clouds, true); }

// Resets score but keeps maxscore, unlike LoadLevels(). The two objects are shown last because
// Hideallshit() has just turned both off.
void SystemManager::PlayFieldCall() {
  resetScore();
  Hideallshit();
  CleanButtons();
  SetShown(backgroundEnd, true);
  SetShown(ProgressBar, true);
}

void SystemManager::preQuizzTimeCall() {
  if (quizztime)
    Instantiate(quizztime);
  SetShown(ProgressBar, false);
  CleanButtons();
}

void SystemManager::ShowQuizz() {
  Hideallshit();
  SetShown(Quizz, true);
}

// Both tests need the counter of the level just finished, so it moves on only after them.
// Finishing 12 stores 13; finishing 49 shows final and stores 0, so the next run starts at the
// first level.
void SystemManager::LevelCompletedCall() {
  if (counter != kLastLevel)
    CloudsCall();
  Hideallshit();
  SetShown(Level, true);
  if (counter == kLastLevel) {
    SetShown(final, true);
    // Leaves final on screen for two seconds; switchtoChallenge() then hides it and loads the
    // scene.
    Invoke("switchtoChallenge", 2.0f);
    counter = 0;
  } else {
    counter = counter + 1;
  }
  PlayerPrefs::SetInt("level", counter);
}

void SystemManager::GameOverCall() {
  if (auto *ads = FindObjectOfType<AdmobManagerGo>())
    ads->ShowInterstitial();
  Hideallshit();
  SetShown(GameOver, true);
  CleanButtons();
}

void SystemManager::switchtoChallenge() {
  SetShown(final, false);
  if (auto *loader = FindObjectOfType<GameMAnaager>())
    loader->LoadChallengeScene();
}

void SystemManager::VictoryCall() {
  SetShown(Victory, true);
  SetShown(Level, false);
}

void SystemManager::LoadLevels() {
  score = 0;
  maxscore = 0;
  myState = SystemState::hideall;
  SwitchState();
  SetShown(MapPanel, true);
  SetShown(Victory, false);
}

void SystemManager::hideSkipLevel() { SetShown(skipLevel, false); }

void SystemManager::HideInroPanel() {
  SetShown(IntroPanel, false);
  SetShown(WelcomePanel, true);
}

void SystemManager::HideWilcomePanel() { SetShown(WelcomePanel, false); }

void SystemManager::StartThePlay() {
  SetShown(mp, true);
  HideWilcomePanel();
}

void SystemManager::HideWorldMap() { SetShown(MapPanel, false); }
void SystemManager::ShowSettings() { SetShown(SettingsPanel, true); }
void SystemManager::HideSettings() { SetShown(SettingsPanel, false); }

void SystemManager::Gohome() {
  CleanButtons();
  Hideallshit();
  SetShown(mp, false);
  SetShown(WelcomePanel, true);
}

void SystemManager::SwitchOnOff() { ss = true; }

// Three things change together and AbortQuit() undoes all three. Hiding QuitPanel alone, as
// Hideallshit() does, leaves the time scale at 0.
void SystemManager::showQuitPanel() {
  CanPlay = false;
  Time::timeScale = 0;
  SetShown(QuitPanel, true);
}

void SystemManager::QuittheGAme() {
  // Quit() only raises a flag, so the next line still runs.
  Application::Quit();
  SetShown(QuitPanel, false);
}

void SystemManager::AbortQuit() {
  CanPlay = true;
  Time::timeScale = 1;
  SetShown(QuitPanel, false);
}

} // namespace plv
