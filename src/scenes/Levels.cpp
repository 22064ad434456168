#include "board/BarCode.hpp"
#include "board/MapGen.hpp"
#include "board/Metro.hpp"
#include "board/fakeSlider.hpp"
#include "board/sliderCode.hpp"
#include "board/sliderConfig.hpp"
#include "levelflow/GManager.hpp"
#include "levelflow/GameMAnaager.hpp"
#include "levelflow/PanelBehaviours.hpp"
#include "levelflow/SystemManager.hpp"
#include "presentation/PauseSign.hpp"
#include "presentation/SmallBehaviours.hpp"
#include "presentation/rotateme.hpp"
#include "quiz/DisableThisButton.hpp"
#include "quiz/FinalManager.hpp"
#include "quiz/LevelCompletCode.hpp"
#include "quiz/LevelSelectorCode.hpp"
#include "quiz/QuizzCode.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

#include <cmath>

namespace plv {

namespace {

// Templates ------------------------------------------------------------------------------

// A world object with its own canvas, for the announcements cloned over the board.
Prefab announcement(const char *name, const char *text, float length, bool quiz) {
  return {name,
          [name, text, length, quiz](GameObject &o) {
            o.AddComponent<Canvas>()->sortingOrder = 5;
            o.AddComponent<RectTransform>();
            Node card = Kit::panel(&o, "Card", palette::Accent).size(560, 220);
            card.rounded(60).animate(quiz ? "pop" : "countdown", length, false);
            Kit::label(card, "Text", text, 84, palette::White).stretch().get<Text>()->bold = true;
            card.get<Image>()->raycastTarget = false;
            Node root{&o};
            root.animate("hold", length, false).traceShown();
            if (quiz) {
              o.AddComponent<mycode>();
              root.event(0.0f, "popup", "AudioManager").event(length, "Doit");
            } else {
              o.AddComponent<destroy>();
              root.event(0.0f, "Ready", "AudioManager").event(length - 0.1f, "DestroyMe");
            }
            (void)name;
          },
          {1, 1, 1}};
}

Node card(GameObject *parent, const char *name, const char *title, float height) {
  Node dim = Kit::panel(parent, name, palette::Shade).stretch().rounded(0).hidden().traceShown();
  Node c = Kit::panel(dim, "Card").size(640, height).rounded(48);
  c.get<Image>()->outline = palette::Night;
  Node heading = Kit::label(c, "Title", title, 58, palette::Night).anchor(0.5f, 1).at(0, -40);
  heading.get<Text>()->bold = true;
  c.animate("pop", 0.3f, false);
  return dim;
}

} // namespace

void BuildLevels() {
  const Content &content = Content::get();
  BuildCommon();

  Node systemObject = Kit::object("SystemManager");
  auto *sm = systemObject.go->AddComponent<SystemManager>();
  sm->Levels = &content.levels;
  Node gmObject = Kit::object("GManager");
  gmObject.go->AddComponent<GManager>();
  Node loaderObject = Kit::object("GameMAnaager");
  auto *loader = loaderObject.go->AddComponent<GameMAnaager>();
  Kit::object("Metro").go->AddComponent<Metro>();

  // The board: flag, backdrop and tiles. Showing the play area starts a board.
  Vec3 boardCentre{0, -0.9f, 0};
  Node backdrop = Kit::sprite("Backdrop", boardCentre, {8.5f, 8.5f}, palette::Night, -20).hidden();
  backdrop.rounded(0.35f);
  Node mp = Kit::object("PlayArea").hidden();
  Kit::object("PlayAreaSwitch", mp).go->AddComponent<setmeinactiver>();
  Node flag = Kit::sprite("Flag", boardCentre, {8.2f, 8.2f}, palette::White, -10, mp);
  flag.get<SpriteRenderer>()->preserveAspect = true;
  // Nothing until the board sets the level's flag.
  flag.picture(Sprite::gen("clear")).rounded(0.3f);
  Node ground = Kit::object("Ground", mp);
  ground.go->transform.localPosition = boardCentre;
  ground.go->transform.localScale = {8, 8, 1};
  auto *gen = mp.go->AddComponent<MapGen>();
  gen->FullScreen = false;
  gen->Ground = ground.go;
  gen->background = flag.go;
  gen->offset = 0.14f;
  gen->block = NumberTile();
  gen->_Sprite = TileFaces(content.tileFaces);
  gen->ready = announcement("GetReady", "Get ready!", 4.5f, false);

  Node ui = Kit::canvas("Canvas");

  // Time bars, along the top while a board is played.
  Node bars = Kit::panel(ui, "ProgressBar", palette::Card).anchor(0.5f, 1).at(0, -24);
  bars.size(680, 176).rounded(40).hidden();
  auto *barCode = bars.go->AddComponent<BarCode>();
  Node tempo = Kit::label(bars, "Tempo", "00", 64, palette::Night).anchor(0, 1).at(28, -18);
  tempo.size(130, 80).get<Text>()->bold = true;
  Node countdown = Kit::slider(bars, "Countdown", 60, palette::Mint).anchor(0, 1).at(170, -44);
  countdown.size(380, 30);
  Node perTap = Kit::slider(bars, "AgainsstTime", content.perTapSeconds, palette::Sun);
  perTap.anchor(0, 1).at(170, -104).size(380, 30);
  for (Slider *s : {countdown.get<Slider>(), perTap.get<Slider>()})
    s->backColor = Color::Hex(0x023047, 0.12f);
  barCode->countdown = countdown.get<Slider>();
  barCode->AgaintTime = perTap.get<Slider>();
  barCode->tempo = tempo.get<Text>();
  Kit::button(bars, "PauseButton", "II", palette::Ocean)
      .anchor(1, 1)
      .at(-24, -40)
      .size(96, 96)
      .onClick("GManager", "PauseUnpause");
  Node paused = Kit::panel(bars, "PausedSign", palette::Night).anchor(0.5f, 0).at(0, -150);
  paused.size(420, 110).rounded(55).hidden().traceShown();
  paused.get<Image>()->raycastTarget = false;
  Kit::label(paused, "Text", "Paused", 56, palette::White).stretch().get<Text>()->bold = true;
  auto *pauseSign = bars.go->AddComponent<PauseSign>();
  pauseSign->gm = gmObject.go->GetComponent<GManager>();
  pauseSign->sign = paused.go;

  Node popupController = Kit::object("PopupController");
  auto *popup = popupController.go->AddComponent<sliderCode>();
  Node points = Kit::rect(ui, "PointsPopup").anchor(0.5f, 1).at(0, -230).size(240, 90);
  Text *pointsText = Kit::label(points, "Points", "+ 0", 64, palette::Accent).stretch().get<Text>();
  pointsText->shadow = true;
  pointsText->bold = true;
  points.animate("rise", 0.8f, false).event(0.8f, "settextinactive", "PopupController");
  popup->text = points.go;

  // Intro, welcome and world map.
  Node intro = Kit::panel(ui, "IntroPanel", palette::Sky).stretch().rounded(0).hidden();
  intro.traceShown();
  Kit::label(intro, "Title", "Plovrantis", 110, palette::Night).at(0, 260).get<Text>()->bold = true;
  Kit::label(intro, "Subtitle", "A tour of fifty countries", 44, palette::Night).at(0, 160);
  Node spinner = Kit::image(intro, "Spinner", Sprite::gen("spinner")).at(0, -60).size(150, 150);
  Node introTrack = Kit::panel(intro, "IntroBarTrack", Color::Hex(0xffffff, 0.55f));
  introTrack.at(0, -220).size(492, 38).rounded(19);
  Node introBar = Kit::panel(intro, "IntroBar", palette::Accent).at(0, -220).size(480, 26);
  introBar.rounded(13);
  introBar.get<Image>()->fill = Image::Fill::Horizontal;
  introBar.get<Image>()->setFillAmount(0);
  spinner.go->AddComponent<rotateme>()->bar = introBar.get<Image>();
  // A little plane hops along a dotted route while the game gets ready.
  Node route = Kit::rect(intro, "Route").at(0, -380).size(600, 160);
  Node routeSlider = Kit::slider(route, "RouteSlider", 9, palette::Accent).hidden();
  routeSlider.get<Slider>()->setValue(0);
  auto *plane = Kit::image(route, "Plane", Sprite::gen("plane"))
                    .anchor(0, 0.5f)
                    .size(64, 64)
                    .go->AddComponent<fakeSlider>();
  plane->slider = routeSlider.get<Slider>();
  plane->tt = 6;
  for (int k = 0; k < 10; ++k) {
    std::string name = "Waypoint" + std::to_string(k);
    float y = 40 * std::sin(k * 0.7f);
    Node dot = Kit::panel(route, name.c_str(), palette::Night).anchor(0, 0.5f);
    dot.at(k * 60.0f + 8, y).size(12, 12).rounded(6);
    plane->Road.push_back(dot.go);
  }
  plane->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, 0};

  Node welcome = Kit::rect(ui, "WelcomePanel").stretch().hidden().traceShown();
  Kit::label(welcome, "Title", "Plovrantis", 110, palette::Night).at(0, 380).get<Text>()->bold =
      true;
  Kit::label(welcome, "Subtitle", "Tap the numbers in order", 44, palette::Night).at(0, 280);
  Kit::button(welcome, "StartButton", "Play")
      .at(0, 0)
      .size(460, 120)
      .onClick("SystemManager", "StartThePlay");
  Kit::button(welcome, "MapButton", "Next country", palette::Ocean)
      .at(0, -150)
      .onClick("SystemManager", "LoadLevels");
  Kit::button(welcome, "SettingsButton", "Settings", palette::Ocean)
      .at(0, -280)
      .onClick("SystemManager", "ShowSettings");
  Kit::button(welcome, "HomeButton", "Home", palette::Mint)
      .at(0, -410)
      .onClick("GameMAnaager", "LoadHomeScene");

  Node map = card(ui, "MapPanel", "Next country", 620);
  Node mapCard{map.go->child("Card")};
  Node countryName = Kit::label(mapCard, "CountryName", "", 54, palette::Accent).at(0, 150);
  Node countryFlag = Kit::image(mapCard, "CountryFlag").at(0, 10).size(300, 200);
  // The plane flies on to the next country each time the map opens.
  Node mapRoute = Kit::rect(mapCard, "MapRoute").at(0, -140).size(520, 60).hidden();
  Node mapRouteBar = Kit::slider(mapRoute, "MapRouteBar", 4, palette::Sun).size(480, 10);
  mapRouteBar.get<Slider>()->setValue(0);
  auto *mapPlane = Kit::image(mapRoute, "MapPlane", Sprite::gen("plane"))
                       .at(-240, 0)
                       .size(72, 72)
                       .go->AddComponent<fakeSlider>();
  mapPlane->slider = mapRouteBar.get<Slider>();
  for (int k = 0; k < 5; ++k) {
    std::string name = "MapStop" + std::to_string(k);
    Node stop = Kit::panel(mapRoute, name.c_str(), k == 4 ? palette::Accent : palette::Ocean);
    stop.at(-240.0f + 120 * k, 0).size(28, 28).rounded(14);
    mapPlane->Road.push_back(stop.go);
  }
  auto *selector = map.go->AddComponent<LevelSelectorCode>();
  selector->Levels = content.levels;
  selector->flag = countryFlag.go;
  selector->slider = mapRoute.go;
  selector->CountryName = countryName.get<Text>();
  Kit::button(mapCard, "PlayButton", "Play")
      .anchor(0.5f, 0)
      .at(0, 50)
      .onClick("PlayAreaSwitch", "inactive")
      .onClick("SystemManager", "StartThePlay");

  // The quiz.
  Node quiz = Kit::panel(ui, "Quizz", palette::Sky).stretch().rounded(0).hidden().traceShown();
  Kit::image(quiz, "QuizFlag").anchor(0.5f, 1).at(0, -40).size(300, 180);
  Kit::image(quiz, "QuizPicture").anchor(0.5f, 1).at(0, -250).size(480, 320);
  Node question = Kit::label(quiz, "Question", "", 46, palette::Night).at(0, -20);
  question.size(660, 170);
  auto *quizCode = quiz.go->AddComponent<QuizzCode>();
  quizCode->original = Sprite::gen("answer");
  quizCode->Correct = Sprite::gen("answer-right");
  quizCode->False = Sprite::gen("answer-wrong");
  for (const char *answer : {"Anser1", "Anser2"}) {
    Node b = Kit::button(quiz, answer, "", palette::White).size(560, 110);
    b.at(0, answer[5] == '1' ? -175 : -305).picture(quizCode->original);
    b.onClick("Quizz", "ValidateAnswer");
    Kit::label(b, "Label", "", 44, palette::Night).stretch();
    (answer[5] == '1' ? quizCode->Anser1 : quizCode->Anser2) = b.get<Button>();
  }
  Node quizTimer = Kit::slider(quiz, "QuizTimer", 10, palette::Accent).anchor(0.5f, 0).at(0, 206);
  quizTimer.get<Slider>()->setValue(0);
  Node dots = Kit::rect(quiz, "Dots").anchor(0.5f, 0).at(0, 146).size(600, 40);
  for (int k = 0; k < 10; ++k) {
    std::string name = "Dot" + std::to_string(k);
    Node dot = Kit::panel(dots, name.c_str(), palette::Accent).anchor(0, 0.5f);
    dot.at(12 + k * 60.0f, 0).size(36, 36).rounded(18).hidden();
    quizCode->dots.push_back(dot.go);
  }
  quizCode->myslider = quizTimer.get<Slider>();
  quizCode->Question = question.get<Text>();
  quizCode->Flag = quiz.go->child("QuizFlag")->GetComponent<Image>();
  quizCode->QuestionPicture = quiz.go->child("QuizPicture")->GetComponent<Image>();

  // Level end.
  Node level = card(ui, "Level", "Level complete!", 760);
  Node levelCard{level.go->child("Card")};
  // A withheld third star leaves its empty slot in view.
  Kit::image(levelCard, "Star3Slot", Sprite::gen("star"))
      .at(150, 170)
      .size(120, 120)
      .color(Color::Hex(0x023047, 0.18f));
  for (int i = 0; i < 3; ++i) {
    std::string name = "Star" + std::to_string(i + 1);
    Kit::image(levelCard, name.c_str(), Sprite::gen("star"))
        .at(-150.0f + 150 * i, 170)
        .size(i == 1 ? 150 : 120, i == 1 ? 150 : 120);
  }
  Kit::label(levelCard, "ScoreCaption", "Score", 36, palette::Night).at(-140, 40).size(260, 50);
  Node score = Kit::label(levelCard, "Score", "0", 64, palette::Accent).at(-140, -20);
  score.size(260, 80);
  Kit::label(levelCard, "BestCaption", "Best", 36, palette::Night).at(140, 40).size(260, 50);
  Node best = Kit::label(levelCard, "MaxScore", "0", 64, palette::Accent).at(140, -20);
  best.size(260, 80);
  auto *result = level.go->AddComponent<LevelCompletCode>();
  result->score = score.get<Text>();
  result->maxscore = best.get<Text>();
  result->thirdstar = levelCard.go->child("Star3");
  // Hides this panel as the next board starts, so the board cannot be asked for twice.
  Kit::button(levelCard, "NextButton", "Next")
      .anchor(0.5f, 0)
      .at(0, 170)
      .onClick("PlayAreaSwitch", "inactive")
      .onClick("GameMAnaager", "ReplayfromWin");
  Kit::button(levelCard, "MapButton", "Map", palette::Ocean)
      .anchor(0, 0)
      .at(40, 40)
      .size(260, 96)
      .onClick("SystemManager", "LoadLevels");
  Kit::button(levelCard, "HomeButton", "Home", palette::Mint)
      .anchor(1, 0)
      .at(-40, 40)
      .size(260, 96)
      .onClick("SystemManager", "Gohome");

  Node victory = card(ui, "Victory", "Bravo!", 520);
  Node victoryCard{victory.go->child("Card")};
  Kit::image(victoryCard, "Trophy", Sprite::gen("star")).at(0, 40).size(180, 180);
  Kit::button(victoryCard, "MapButton", "Map")
      .anchor(0.5f, 0)
      .at(0, 40)
      .onClick("SystemManager", "LoadLevels");

  Node gameOver = card(ui, "GameOver", "Game over", 640);
  Node gameOverCard{gameOver.go->child("Card")};
  Kit::label(gameOverCard, "Hint", "Tap the numbers in order,\nbefore time runs out.", 40)
      .at(0, 90)
      .size(580, 120);
  Kit::button(gameOverCard, "RetryButton", "Try again")
      .at(0, -60)
      .onClick("PlayAreaSwitch", "inactive")
      .onClick("GameMAnaager", "ReplayfromGameOver");
  // The offer to skip the level comes after a moment, so a retry stays the first choice; the
  // last ten countries cannot be skipped.
  Node skipButton = Kit::button(gameOverCard, "SkipButton", "Skip level", palette::Ocean)
                        .at(-150, -200)
                        .size(260, 96)
                        .onClick("SystemManager", "skipLevelCall")
                        .hidden();
  Node skipTimer =
      Kit::slider(gameOverCard, "SkipTimer", 8, palette::Ocean).at(-150, -200).size(220, 20);
  skipTimer.get<Slider>()->setValue(0);
  skipTimer.go->AddComponent<sliderConfig>()->Next = skipButton.get<Button>();
  skipButton.go->AddComponent<DisableThisButton>();
  Kit::button(gameOverCard, "HomeButton", "Home", palette::Mint)
      .at(150, -200)
      .size(260, 96)
      .onClick("SystemManager", "Gohome");

  Node skip = card(ui, "skipLevel", "Skip this level?", 520);
  Node skipCard{skip.go->child("Card")};
  Kit::label(skipCard, "Text", "Watch a short video\nto go to the next country.", 40)
      .at(0, 40)
      .size(580, 120);
  Kit::button(skipCard, "WatchButton", "Watch")
      .anchor(0.5f, 0)
      .at(-150, 40)
      .size(260, 96)
      .onClick("AdmobManagerGo", "RewardPlayfield");
  Kit::button(skipCard, "CloseButton", "No thanks", palette::Ocean)
      .anchor(0.5f, 0)
      .at(150, 40)
      .size(260, 96)
      .onClick("SystemManager", "hideSkipLevel");

  Node settings = card(ui, "SettingsPanel", "Settings", 760);
  Node settingsCard{settings.go->child("Card")};
  SettingsControls(settingsCard, 140);
  Kit::button(settingsCard, "CloseButton", "Close")
      .anchor(0.5f, 0)
      .at(0, 40)
      .onClick("SystemManager", "HideSettings");

  Node finalPanel = card(ui, "final", "You toured the world!", 520);
  Node finalPicture =
      Kit::image(Node{finalPanel.go->child("Card")}, "Picture", Sprite::gen("final-en"));
  finalPicture.at(0, -30).size(420, 300);
  auto *finalManager = finalPanel.go->AddComponent<FinalManager>();
  finalManager->English = Sprite::gen("final-en");
  finalManager->Frensh = Sprite::gen("final-fr");
  finalManager->spain = Sprite::gen("final-es");
  finalManager->forground = finalPicture.get<Image>();

  Node quit = card(ui, "QuitPanel", "Leave the game?", 420);
  Node quitCard{quit.go->child("Card")};
  Kit::button(quitCard, "Yes", "Yes", palette::Rose)
      .anchor(0.5f, 0)
      .at(-150, 50)
      .size(260, 96)
      .onClick("SystemManager", "QuittheGAme");
  Kit::button(quitCard, "No", "No", palette::Mint)
      .anchor(0.5f, 0)
      .at(150, 50)
      .size(260, 96)
      .onClick("SystemManager", "AbortQuit");

  // The transition veil, over everything; it hides itself once it has played.
  Node overlay = Kit::canvas("Overlay", 10);
  Node clouds = Kit::panel(overlay, "Clouds", palette::White).stretch().rounded(0).hidden();
  clouds.get<Image>()->raycastTarget = false;
  clouds.go->AddComponent<inaactive>();
  clouds.animate("clouds", 0.9f, false).event(0.9f, "setmeInactive");

  sm->GameOver = gameOver.go;
  sm->Quizz = quiz.go;
  sm->Level = level.go;
  sm->ProgressBar = bars.go;
  sm->quizztime = announcement("QuizTime", "Quiz time!", 1.5f, true);
  sm->Clouds = clouds.go;
  sm->backgroundEnd = backdrop.go;
  sm->Victory = victory.go;
  sm->skipLevel = skip.go;
  sm->QuitPanel = quit.go;
  sm->IntroPanel = intro.go;
  sm->WelcomePanel = welcome.go;
  sm->MapPanel = map.go;
  sm->SettingsPanel = settings.go;
  sm->mp = mp.go;
  sm->final = finalPanel.go;

  loader->mapper = mp.go;
  loader->uiGameover = gameOver.go;
  loader->uiWin = level.go;
}

} // namespace plv
