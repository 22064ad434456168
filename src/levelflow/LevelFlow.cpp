#include "levelflow/LevelFlow.hpp"
#include "levelflow/BoardRequest.hpp"
#include "levelflow/Records.hpp"
#include "levelflow/SceneLoader.hpp"
#include "platform/Application.hpp"
#include "platform/Input.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/Log.hpp"
#include "platform/Settings.hpp"
#include "platform/Time.hpp"
#include "services/AdvertManager.hpp"
#include "services/Comfort.hpp"
#include "state/GameState.hpp"

#include <algorithm>

namespace plv {

void SetShown(const Ref<GameObject> &object, bool shown) {
  if (GameObject *o = object.get())
    o->SetActive(shown);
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
  expose("ShowSkipOffer", &LevelFlow::ShowSkipOffer);
  expose("SkipLevel", &LevelFlow::SkipLevel);
  // Reached by delayed calls.
  expose("ShowGameOver", &LevelFlow::ShowGameOver);
  expose("AnnounceQuiz", &LevelFlow::AnnounceQuiz);
  expose("ShowLevelComplete", &LevelFlow::ShowLevelComplete);
  expose("GoToChallenge", &LevelFlow::GoToChallenge);
}

const LevelRecord *LevelFlow::currentLevel() const {
  if (!levels || GameState::current().levelIndex < 0 ||
      GameState::current().levelIndex >= static_cast<int>(levels->size()))
    return nullptr;
  return &(*levels)[static_cast<size_t>(GameState::current().levelIndex)];
}

// Lifecycle ------------------------------------------------------------------------------

void LevelFlow::Awake() {
  GameState::current().phase = LevelPhase::Intro;
  SwitchState();
  restoreSavedLevel();
}

void LevelFlow::OnEnable() { restoreSavedLevel(); }

void LevelFlow::Start() {
  GameState::current().phase = LevelPhase::None;
  SwitchState();
  GameState::current().consent = PlayerPrefs::GetString("_gdpr");
}

// Level catalogue and game state -----------------------------------------------------------

void LevelFlow::restoreSavedLevel() {
  GameState::current().canPlay = true;
  GameState::current().replaying = false;
  // A damaged or hand-edited store must not index past the catalogue.
  GameState::current().levelIndex = Clamp(PlayerPrefs::GetInt("level"), 0, kLastLevel);
}

void LevelFlow::resetScore() { GameState::current().score = 0; }

void LevelFlow::ShowSkipOffer() { SetShown(skipOffer, true); }

// Skipping a replayed country goes back to the tour where it stands.
void LevelFlow::SkipLevel() {
  if (GameState::current().replaying) {
    endReplay();
    return;
  }
  GameState::current().levelIndex = Clamp(GameState::current().levelIndex + 1, 0, kLastLevel);
}

void LevelFlow::ReplayCountry(int index) {
  if (!levels || index < 0 || index >= static_cast<int>(levels->size()) || index > kLastLevel)
    return;
  GameState &game = GameState::current();
  game.replaying = true;
  game.levelIndex = index;
  game.score = 0;
  game.bestScore = 0;
  HideWorldMap();
  // Shown again, the play area starts the board.
  SetShown(playArea, false);
  StartPlay();
}

void LevelFlow::endReplay() {
  if (GameState::current().replaying)
    restoreSavedLevel();
}

// State machine ----------------------------------------------------------------------------

void LevelFlow::SwitchState() {
  Trace::event(std::string("state ") + ToString(GameState::current().phase));
  switch (GameState::current().phase) {
  case LevelPhase::GameOver:
    showClouds();
    Invoke("ShowGameOver", 1.0f);
    break;
  case LevelPhase::Quiz:
    showClouds();
    Invoke("AnnounceQuiz", 1.0f);
    break;
  case LevelPhase::LevelComplete:
    showClouds();
    Invoke("ShowLevelComplete", 1.0f);
    break;
  case LevelPhase::Board:
    showBoard();
    break;
  case LevelPhase::HideAll:
  case LevelPhase::None:
    HideAllPanels();
    break;
  case LevelPhase::SkipLevel:
    skipToNextLevel();
    break;
  case LevelPhase::Intro:
    SetShown(introPanel, true);
    HideAllPanels();
    break;
  case LevelPhase::Country:
  case LevelPhase::Map:
    break;
  }
}

void LevelFlow::skipToNextLevel() {
  GameState::current().levelIndex = Clamp(GameState::current().levelIndex, 0, kLastLevel);
  PlayerPrefs::SetInt("level", GameState::current().levelIndex);
  SetShown(skipOffer, false);
  GameState::current().score = 0;
  GameState::current().bestScore = 0;
  GameState::current().phase = LevelPhase::HideAll;
  SwitchState();
  if (auto *gen = FindObjectOfType<BoardRequest>())
    gen->Play();
}

void LevelFlow::HideAllPanels() {
  for (auto *panel : {&timeBars, &quizPanel, &gameOverPanel, &levelCompletePanel, &boardBackdrop,
                      &victoryPanel, &skipOffer})
    SetShown(*panel, false);
  ClearTiles();
}

void LevelFlow::ClearTiles() {
  for (GameObject *tile : GameObject::FindGameObjectsWithTag("Player"))
    plv::Destroy(tile);
}

// The veil sweeps over the screen; with reduced motion the panels change without it.
void LevelFlow::showClouds() { SetShown(clouds, !Comfort::reduceMotion()); }

void LevelFlow::showBoard() {
  resetScore();
  GameState::current().loss = GameState::Loss::WrongTile;
  HideAllPanels();
  ClearTiles();
  SetShown(boardBackdrop, true);
  SetShown(timeBars, true);
}

void LevelFlow::AnnounceQuiz() {
  if (quizAnnouncement)
    Instantiate(quizAnnouncement);
  SetShown(timeBars, false);
  ClearTiles();
}

void LevelFlow::ShowQuiz() {
  HideAllPanels();
  SetShown(quizPanel, true);
}

void LevelFlow::ShowLevelComplete() {
  noteRecords();
  if (GameState::current().replaying) {
    // A replay moves nothing of the tour: Next goes on where the tour stands.
    showClouds();
    HideAllPanels();
    SetShown(levelCompletePanel, true);
    for (const Ref<GameObject> &b : levelCardWaysOn)
      SetShown(b, true);
    SetShown(tourEndButton, false);
    endReplay();
    return;
  }
  if (GameState::current().levelIndex != kLastLevel)
    showClouds();
  HideAllPanels();
  // The fiftieth country gets its result card too; its one way on is the end of the tour, a
  // card of its own, from which the player goes on to the challenge when ready.
  bool tourEnds = GameState::current().levelIndex == kLastLevel;
  SetShown(levelCompletePanel, true);
  for (const Ref<GameObject> &b : levelCardWaysOn)
    SetShown(b, !tourEnds);
  SetShown(tourEndButton, tourEnds);
  if (tourEnds)
    GameState::current().levelIndex = 0;
  else
    GameState::current().levelIndex = GameState::current().levelIndex + 1;
  PlayerPrefs::SetInt("level", GameState::current().levelIndex);
}

// A level played without the per-tap bar running out earns the third star. The card's
// "Best" is the country's best score, this one included.
void LevelFlow::noteRecords() {
  GameState &game = GameState::current();
  if (const LevelRecord *level = currentLevel()) {
    std::string code = Records::codeOf(*level, game.levelIndex);
    game.newBestTime =
        Records::addCountry(code, game.score, game.perTapBarRanOut ? 2 : 3, game.boardSeconds);
    game.bestScore = std::max(game.score, Records::country(code).score);
  }
  if (game.levelIndex == kLastLevel && !game.replaying)
    Records::addTour();
}

void LevelFlow::ShowGameOver() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->ShowInterstitial();
  HideAllPanels();
  SetShown(gameOverPanel, true);
  // The card says what lost the level; a lost quiz shows its right answer.
  if (Text *line = gameOverLine.get()) {
    const GameState &game = GameState::current();
    MessageArg answer = Arg("answer", game.quizAnswer);
    switch (game.loss) {
    case GameState::Loss::WrongTile:
      // Which number was tapped and which was due, when a tile lost the board.
      if (game.wrongTileTapped > 0)
        LocalizedText::On(line, tr("gameover.wrong_tap", {Arg("tapped", game.wrongTileTapped),
                                                          Arg("due", game.dueAtWrongTap)}));
      else
        LocalizedText::On(line, tr("gameover.hint"));
      break;
    case GameState::Loss::Countdown:
      LocalizedText::On(line, tr("gameover.countdown"));
      break;
    case GameState::Loss::QuizAnswer:
      LocalizedText::On(line, tr("gameover.quiz_wrong", {answer}));
      break;
    case GameState::Loss::QuizTime:
      LocalizedText::On(line, tr("gameover.quiz_time", {answer}));
      break;
    }
  }
  ClearTiles();
}

// The attempts that follow the tour are 4 x 4 or 5 x 5 at random, tiles mirroring.
void LevelFlow::GoToChallenge() {
  GameState &game = GameState::current();
  game.challengeSide = 0;
  game.challengeMirroring = true;
  game.challengeDaily = false;
  game.challengeStartAsked = false;
  SetShown(victoryPanel, false);
  if (auto *loader = FindObjectOfType<SceneLoader>())
    loader->LoadChallengeScene();
}

void LevelFlow::ShowVictory() {
  SetShown(victoryPanel, true);
  SetShown(levelCompletePanel, false);
}

void LevelFlow::ShowMap() {
  endReplay();
  GameState::current().score = 0;
  GameState::current().bestScore = 0;
  GameState::current().phase = LevelPhase::HideAll;
  SwitchState();
  SetShown(mapPanel, true);
  SetShown(victoryPanel, false);
}

void LevelFlow::HideSkipOffer() { SetShown(skipOffer, false); }

void LevelFlow::HideIntroPanel() {
  SetShown(introPanel, false);
  SetShown(welcomePanel, true);
}

void LevelFlow::HideWelcomePanel() { SetShown(welcomePanel, false); }

void LevelFlow::StartPlay() {
  SetShown(playArea, true);
  HideWelcomePanel();
}

void LevelFlow::HideWorldMap() { SetShown(mapPanel, false); }
void LevelFlow::ShowSettings() { SetShown(settingsPanel, true); }
void LevelFlow::HideSettings() { SetShown(settingsPanel, false); }

void LevelFlow::GoHome() {
  endReplay();
  ClearTiles();
  HideAllPanels();
  SetShown(playArea, false);
  SetShown(welcomePanel, true);
}

} // namespace plv
