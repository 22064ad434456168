// The "Levels" scene: the tour board, its time bars, the quiz and every panel around a level.
#include "board/BoardTip.hpp"
#include "board/IntroRoute.hpp"
#include "board/LevelBoard.hpp"
#include "board/LevelTimer.hpp"
#include "board/PauseBudget.hpp"
#include "board/PointsPopup.hpp"
#include "board/SkipOfferTimer.hpp"
#include "board/TileShuffler.hpp"
#include "levelflow/LevelFlow.hpp"
#include "levelflow/QuizAnnouncement.hpp"
#include "levelflow/SceneLoader.hpp"
#include "presentation/Dismisser.hpp"
#include "presentation/IntroSpinner.hpp"
#include "presentation/OnceTip.hpp"
#include "presentation/PauseSign.hpp"
#include "quiz/CountryQuiz.hpp"
#include "quiz/CountryReplay.hpp"
#include "quiz/DoneCountries.hpp"
#include "quiz/LevelCompletePanel.hpp"
#include "quiz/LevelSelector.hpp"
#include "quiz/SkipButtonLock.hpp"
#include "quiz/TourEndPicture.hpp"
#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"
#include "services/VideoOfferButton.hpp"

#include <cmath>

namespace plv {

namespace {

// Templates ------------------------------------------------------------------------------

// A world object with its own canvas, for the announcements cloned over the board.
Prefab announcement(const char *name, const Message &text, float length, bool quiz) {
  // The builder lambda runs later, on each object made from the prefab, so it captures its own
  // copies of the text, length and quiz flag. Capturing by reference would leave it reading
  // arguments that ended with this call.
  return {name,
          [name, text, length, quiz](GameObject &o) {
            // Order 5 keeps the announcement under the transition veil, whose canvas is built with
            // 10.
            o.AddComponent<Canvas>()->sortingOrder = 5;
            o.AddComponent<RectTransform>();
            Node card = Kit::panel(&o, "Card", palette::Accent).size(560, 220);
            card.rounded(60).animate(quiz ? "pop" : "countdown", length, false);
            Kit::label(card, "Text", text, 84, palette::White).stretch().get<Text>()->bold = true;
            // The card takes no taps, so a tap that lands on it is not swallowed by the
            // announcement.
            card.get<Image>()->raycastTarget = false;
            Node root{&o};
            // The root carries a clip of the same length as the card's, and the timed events below
            // hang on that clip. Changing the length therefore moves the end of the announcement
            // along with its animation.
            root.animate("hold", length, false).traceShown();
            if (quiz) {
              o.AddComponent<QuizAnnouncement>();
              // The sound is addressed to another object by name, while OpenQuiz names no target
              // and is meant for the QuizAnnouncement just added here. It falls exactly at the end
              // of the clip, so the quiz follows the announcement.
              root.event(0.0f, "PlayPopup", "AudioManager").event(length, "OpenQuiz");
            } else {
              // The clone is destroyed rather than hidden, since a new one is made from the prefab
              // each time. The event comes a tenth of a second before the clip ends: with the 4.5
              // seconds used for the get-ready sign, at 4.4.
              o.AddComponent<Dismisser>()->action = Dismisser::Action::Destroy;
              root.event(0.0f, "PlayReady", "AudioManager").event(length - 0.1f, "Dismiss");
            }
            (void)name;
          },
          {1, 1, 1}};
}

// Under the route, the countries done so far, flags in rows: a tap plays one again.
void doneCountries(GameObject *card, const std::vector<LevelRecord> &levels) {
  // Ten cells of 62 make the list 620 wide, and its height of 220 holds five rows of 44, so 50
  // countries fit. Further slots would still be built, but below the list's lower edge, towards
  // the card's buttons.
  constexpr int kColumns = 10;
  constexpr float kCellWidth = 62, kCellHeight = 44;
  Kit::label(card, "ReplayCaption", tr("map.replay"), 32, palette::Ocean).at(0, -45).size(600, 44);
  Node list = Kit::rect(card, "ReplayList").at(0, -185).size(kColumns * kCellWidth, 220);
  auto *done = list.go->AddComponent<DoneCountries>();
  // The address is stored, not a copy, so the vector must outlive the panel.
  done->levels = &levels;
  for (size_t k = 0; k < levels.size(); ++k) {
    const std::string name = "Replay" + std::to_string(k);
    // Slots fill row by row. Slot 23 falls in column 3 of row 2, both counted from zero.
    const int column = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
    Node slot = Kit::button(list, name.c_str(), "", palette::White).anchor(0, 1);
    // Positions run from the list's top left corner, with y going down as negative. The added half
    // cell gives the centre of the cell: slot 23 sits at 217, -110.
    slot.at(kCellWidth * (column + 0.5f), -kCellHeight * (row + 0.5f)).size(56, 38).rounded(4);
    slot.get<Image>()->outline = Color::Hex(0x023047, 0.35f);
    // The half-cell offsets above describe the middle of the slot, so its pivot has to be the
    // middle too.
    slot.go->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    slot.go->AddComponent<CountryReplay>();
    // The click finds its receiver by object name, which is why each slot has its own numbered
    // name. Two slots sharing a name could not be told apart.
    slot.onClick(name.c_str(), "Replay").hidden();
    // Slots are stored in the order of the levels, so the slot at index k stands for the level at
    // index k.
    done->slots.push_back(slot.go);
  }
  Node none = Kit::label(list, "ReplayNone", tr("map.replay_none"), 28, palette::Night).stretch();
  done->noneYet = none.go;
}

} // namespace

// Builds the whole scene in one pass. The controller objects come first, then the panels, and the
// controllers receive their panel pointers at the end, once those exist. Buttons and timed events
// reach their receivers by object name and method name, both plain strings, so renaming an object
// such as "LevelFlow", "Quizz" or "PlayAreaSwitch" also means changing each string that mentions
// it. The compiler does not catch a mismatch.
void BuildLevels() {
  const Content &content = Content::get();
  BuildCommon();

  Node systemObject = Kit::object("LevelFlow");
  auto *sm = systemObject.go->AddComponent<LevelFlow>();
  sm->levels = &content.levels;
  Node gmObject = Kit::object("PauseBudget");
  gmObject.go->AddComponent<PauseBudget>();
  Node loaderObject = Kit::object("SceneLoader");
  auto *loader = loaderObject.go->AddComponent<SceneLoader>();
  Kit::object("TileShuffler").go->AddComponent<TileShuffler>();

  // The board: flag, backdrop and tiles. Showing the play area starts a board.
  Vec3 boardCentre{0, -0.9f, 0};
  // The three square layers share one centre and shrink inwards: backing 8.5, flag 8.2, tile
  // ground 8. That leaves a rim of 0.15 around the flag and 0.1 of flag around the tiles. The
  // backing is not a child of the play area, so it has to be shown and hidden separately.
  Node backdrop = Kit::sprite("Backdrop", boardCentre, {8.5f, 8.5f}, palette::Night, -20).hidden();
  backdrop.rounded(0.35f);
  Node mp = Kit::object("PlayArea").hidden();
  // Dismissing this small child acts on its parent, the play area. The Play, Next and Retry
  // buttons call it before they ask for a board, so the area is off first and showing it again
  // really is a fresh start.
  Kit::object("PlayAreaSwitch", mp).go->AddComponent<Dismisser>()->target =
      Dismisser::Target::Parent;
  Node flag = Kit::sprite("Flag", boardCentre, {8.2f, 8.2f}, palette::White, -10, mp);
  // The flag fills the whole board: no row of tiles sits on the bare backing.
  flag.get<SpriteRenderer>()->cover = true;
  // Nothing until the board sets the level's flag.
  flag.picture(Sprite::gen("clear")).rounded(0.3f);
  Node ground = Kit::object("Ground", mp);
  // The ground is the area handed to the board, so its scale of 8 by 8 sets the space the tiles
  // get. The backing and flag sizes above have to change with it.
  ground.go->transform.localPosition = boardCentre;
  ground.go->transform.localScale = {8, 8, 1};
  auto *gen = mp.go->AddComponent<LevelBoard>();
  gen->fillsView = false;
  gen->area = ground.go;
  gen->flagObject = flag.go;
  gen->gap = 0.14f;
  gen->tilePrefab = NumberTilePrefab();
  gen->faces = TileFacePictures(content.tileFaces);
  gen->getReady = announcement("GetReady", tr("level.get_ready"), 4.5f, false);

  // Panels on this canvas are drawn in the order they are created, later ones on top. Moving a
  // block below up or down changes what covers what.
  Node ui = Kit::canvas("Canvas");

  // The points pop-up and the first board's tip come first: the pause's veil and sign are
  // drawn over them.
  Node popupController = Kit::object("PopupController");
  // The controller lives on an object of its own, apart from the pop-up it hides, so it stays
  // active while the pop-up is off.
  auto *popup = popupController.go->AddComponent<PointsPopup>();
  Node points = Kit::rect(ui, "PointsPopup").anchor(0.5f, 1).at(0, -230).size(240, 90);
  Text *pointsText = Kit::label(points, "Points", "+ 0", 64, palette::Accent).stretch().get<Text>();
  pointsText->shadow = true;
  pointsText->bold = true;
  // The hide event falls at the end of the 0.8 second rise; the two numbers belong together.
  points.animate("rise", 0.8f, false).event(0.8f, "HidePoints", "PopupController");
  popup->popup = points.go;

  // The way in on the first board ever: a hand on the number due, a line about the bars.
  Node tipHand = Kit::sprite("TipHand", {0, 0, 0}, {1.7f, 1.7f}, palette::White, 50).hidden();
  tipHand.picture(Sprite::gen("hand"));
  Node boardTip = Kit::panel(ui, "BoardTip", palette::Night).anchor(0.5f, 1).at(0, -214);
  // The tip lies over the play screen, so it lets taps through to what is beneath it.
  boardTip.size(680, 128).rounded(26).hidden().get<Image>()->raycastTarget = false;
  Kit::label(boardTip, "TipText", tr("tips.board"), 26, palette::White).stretch(12);
  auto *guide = Kit::object("BoardTipGuide").go->AddComponent<BoardTip>();
  guide->hand = tipHand.go;
  guide->line = boardTip.go;

  // While paused, a veil hides the board under the bars; the pause sign sits on it.
  Node veil = Kit::panel(ui, "PauseVeil", palette::Sky).stretch().rounded(0).hidden();

  // Time bars, along the top while a board is played.
  Node bars = Kit::panel(ui, "ProgressBar", palette::Card).anchor(0.5f, 1).at(0, -24);
  // The bars are created after the pause veil, so they and the pause button stay visible and
  // usable above it.
  bars.size(680, 176).rounded(40).hidden();
  auto *barCode = bars.go->AddComponent<LevelTimer>();
  Node tempo = Kit::label(bars, "Tempo", "00", 64, palette::Night).anchor(0, 1).at(28, -18);
  tempo.size(130, 80).get<Text>()->bold = true;
  Node countdown = Kit::slider(bars, "Countdown", 60, palette::Mint).anchor(0, 1).at(170, -44);
  countdown.size(380, 30);
  // The slider's range and the timer's perTapSeconds below come from the same content value.
  // Giving one of them a different number would make the bar disagree with the time it shows.
  Node perTap = Kit::slider(bars, "AgainsstTime", content.perTapSeconds, palette::Sun);
  perTap.anchor(0, 1).at(170, -104).size(380, 30);
  for (Slider *s : {countdown.get<Slider>(), perTap.get<Slider>()})
    s->backColor = Color::Hex(0x023047, 0.12f);
  barCode->countdown = countdown.get<Slider>();
  barCode->perTapBar = perTap.get<Slider>();
  barCode->countdownLabel = tempo.get<Text>();
  barCode->perTapSeconds = content.perTapSeconds;
  barCode->perTapSecondsPerExtraTile = content.perTapSecondsPerExtraTile;
  Node pauseButton = Kit::button(bars, "PauseButton", "", palette::Ocean)
                         .anchor(1, 1)
                         .at(-24, -40)
                         .size(96, 96)
                         .picture(Sprite::gen("pause"))
                         .onClick("PauseBudget", "TogglePause");
  // The sign is a child of the bars but hangs below their bottom edge, so it appears over the veil
  // and disappears along with the bars.
  Node paused = Kit::panel(bars, "PausedSign", palette::Night).anchor(0.5f, 0).at(0, -150);
  paused.size(420, 110).rounded(55).hidden().traceShown();
  paused.get<Image>()->raycastTarget = false;
  Kit::label(paused, "Text", tr("level.paused"), 56, palette::White).stretch().get<Text>()->bold =
      true;
  // This component sits on the bars rather than on the sign, because the sign starts hidden and
  // something active has to show it. It reads the same PauseBudget that the button toggles.
  auto *pauseSign = bars.go->AddComponent<PauseSign>();
  pauseSign->pause = gmObject.go->GetComponent<PauseBudget>();
  pauseSign->sign = paused.go;
  pauseSign->button = pauseButton.get<Button>();
  pauseSign->veil = veil.go;
  pauseSign->pauseIcon = Sprite::gen("pause");
  pauseSign->playIcon = Sprite::gen("play");

  // Intro, welcome and world map.
  Node intro = Kit::panel(ui, "IntroPanel", palette::Sky).stretch().rounded(0).hidden();
  intro.traceShown();
  Kit::label(intro, "Title", tr("game.title"), 110, palette::Night).at(0, 260).get<Text>()->bold =
      true;
  Kit::label(intro, "Subtitle", tr("game.subtitle"), 44, palette::Night).at(0, 160);
  Node spinner = Kit::image(intro, "Spinner", Sprite::gen("spinner")).at(0, -60).size(150, 150);
  // The track is 12 larger than the bar both ways, which leaves an even rim of 6 around it.
  Node introTrack = Kit::panel(intro, "IntroBarTrack", Color::Hex(0xffffff, 0.55f));
  introTrack.at(0, -220).size(492, 38).rounded(19);
  Node introBar = Kit::panel(intro, "IntroBar", palette::Accent).at(0, -220).size(480, 26);
  introBar.rounded(13);
  // The bar shows progress by how much of its picture is filled, not by changing its width, so it
  // keeps its size and starts empty.
  introBar.get<Image>()->fill = Image::Fill::Horizontal;
  introBar.get<Image>()->setFillAmount(0);
  spinner.go->AddComponent<IntroSpinner>()->bar = introBar.get<Image>();
  // A little plane hops along a dotted route while the game gets ready.
  Node route = Kit::rect(intro, "Route").at(0, -380).size(600, 160);
  // Never seen: this slider serves as a number the plane follows. Its 9 matches the last index of
  // the ten waypoints made below, so the two have to change together.
  Node routeSlider = Kit::slider(route, "RouteSlider", 9, palette::Accent).hidden();
  routeSlider.get<Slider>()->setValue(0);
  auto *plane = Kit::image(route, "Plane", Sprite::gen("plane"))
                    .anchor(0, 0.5f)
                    .size(64, 64)
                    .go->AddComponent<IntroRoute>();
  plane->slider = routeSlider.get<Slider>();
  plane->maxStep = 6;
  for (int k = 0; k < 10; ++k) {
    std::string name = "Waypoint" + std::to_string(k);
    // The height follows a sine wave of 40 up and down. Dot 0 is at 0, dot 2 near 39, and dot 9,
    // at 6.3 radians, is almost a full wave on and back near 0.
    float y = 40 * std::sin(k * 0.7f);
    Node dot = Kit::panel(route, name.c_str(), palette::Night).anchor(0, 0.5f);
    // Dots stand 60 apart, from 8 to 548 within the route's width of 600. They share the plane's
    // anchor, the middle of the left edge, so their positions can be used for the plane as they
    // are.
    dot.at(k * 60.0f + 8, y).size(12, 12).rounded(6);
    plane->waypoints.push_back(dot.go);
  }
  plane->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {0, 0};

  Node welcome = Kit::rect(ui, "WelcomePanel").stretch().hidden().traceShown();
  Kit::label(welcome, "Title", tr("game.title"), 110, palette::Night).at(0, 380).get<Text>()->bold =
      true;
  Kit::label(welcome, "Subtitle", tr("welcome.subtitle"), 44, palette::Night).at(0, 280);
  Kit::button(welcome, "StartButton", tr("menu.play"))
      .at(0, 0)
      .size(460, 120)
      .onClick("LevelFlow", "StartPlay");
  Kit::button(welcome, "MapButton", tr("welcome.next_country"), palette::Ocean)
      .at(0, -150)
      .onClick("LevelFlow", "ShowMap");
  Kit::button(welcome, "SettingsButton", tr("menu.settings"), palette::Ocean)
      .at(0, -280)
      .onClick("LevelFlow", "ShowSettings");
  Kit::button(welcome, "HomeButton", tr("menu.home"), palette::Mint)
      .at(0, -410)
      .onClick("SceneLoader", "LoadHomeScene");

  // The map: the next country, and where it lies in the tour among its neighbours.
  Node map = DimmedCard(ui, "MapPanel", tr("map.title"), 1100);
  Node mapCard{map.go->child("Card")};
  mapCard.at(0, 60); // clear of the banner advert along the bottom
  Node countryName = Kit::label(mapCard, "CountryName", "", 54, palette::Accent).at(0, 400);
  Node countryFlag = Kit::image(mapCard, "CountryFlag").at(0, 270).size(240, 160);
  countryFlag.get<Image>()->outline = Color::Hex(0x023047, 0.35f);
  Node mapProgress = Kit::label(mapCard, "MapProgress", "", 36, palette::Night).at(0, 150);
  mapProgress.size(600, 50);
  Node mapRoute = Kit::rect(mapCard, "MapRoute").at(0, 50).size(600, 130).hidden();
  // The line is 480 wide around the centre, so it runs from -240 to 240, exactly from the first
  // stop to the last.
  Kit::panel(mapRoute, "MapLine", Color::Hex(0x023047, 0.25f)).at(0, -30).size(480, 6).rounded(3);
  // The plane's pace along the route; not drawn.
  Node mapRouteBar = Kit::slider(mapRoute, "MapRouteBar", 1, palette::Sun).hidden();
  mapRouteBar.get<Slider>()->setValue(0);
  auto *selector = map.go->AddComponent<LevelSelector>();
  for (int k = 0; k < 5; ++k) {
    std::string name = "MapStop" + std::to_string(k);
    Node stop = Kit::panel(mapRoute, name.c_str(), palette::Ocean);
    // Stops sit at -240, -120, 0, 120 and 240. A different count or spacing also needs a new line
    // length and a new starting place for the plane.
    stop.at(-240.0f + 120 * k, -30).size(28, 28).rounded(14);
    // Dots and flags are added in the same pass, so one index means the same stop in both lists.
    selector->stopDots.push_back(stop.get<Image>());
    std::string flagName = "MapStopFlag" + std::to_string(k);
    Node stopFlag = Kit::image(mapRoute, flagName.c_str()).at(-240.0f + 120 * k, 30).size(76, 50);
    selector->stopFlags.push_back(stopFlag.get<Image>());
  }
  // Created after the stops, so the plane is drawn over them. It starts on the first one.
  auto *mapPlane = Kit::image(mapRoute, "MapPlane", Sprite::gen("plane"))
                       .at(-240, -30)
                       .size(64, 64)
                       .go->AddComponent<IntroRoute>();
  // The same component as in the intro, but no waypoints are added here; the plane is handed to
  // the selector instead.
  mapPlane->slider = mapRouteBar.get<Slider>();
  selector->plane = mapPlane;
  selector->doneColor = palette::Moss;
  selector->nextColor = palette::Accent;
  selector->aheadColor = Color::Hex(0x023047, 0.3f);
  selector->progress = mapProgress.get<Text>();
  selector->levels = content.levels;
  selector->flag = countryFlag.go;
  selector->route = mapRoute.go;
  selector->countryName = countryName.get<Text>();
  doneCountries(mapCard, content.levels);
  // The two clicks are listed in the order they are needed: the play area goes off before
  // StartPlay asks for a board.
  Kit::button(mapCard, "PlayButton", tr("menu.play"))
      .anchor(0.5f, 0)
      .at(0, 150)
      .onClick("PlayAreaSwitch", "Dismiss")
      .onClick("LevelFlow", "StartPlay");
  Kit::button(mapCard, "MapCloseButton", tr("menu.close"), palette::Ocean)
      .anchor(0.5f, 0)
      .at(0, 40)
      .size(300, 90)
      .onClick("LevelFlow", "HideWorldMap")
      .onClick("LevelFlow", "GoHome")
      .closesOnBack();

  // The quiz.
  Node quiz = Kit::panel(ui, "Quizz", palette::Sky).stretch().rounded(0).hidden().traceShown();
  Kit::image(quiz, "QuizFlag").anchor(0.5f, 1).at(0, -40).size(300, 180).get<Image>()->outline =
      Color::Hex(0x023047, 0.35f);
  Kit::image(quiz, "QuizPicture").anchor(0.5f, 1).at(0, -250).size(480, 268);
  // Three lines between the tip's pill and a clear gap above the first answer.
  Node question = Kit::label(quiz, "Question", "", 44, palette::Night).at(0, -32);
  question.size(660, 168);
  auto *quizCode = quiz.go->AddComponent<CountryQuiz>();
  quizCode->neutralFace = Sprite::gen("answer");
  quizCode->rightFace = Sprite::gen("answer-right");
  quizCode->wrongFace = Sprite::gen("answer-wrong");
  // Character 6 of the name is its digit, so '1' picks the upper place and the first button field,
  // and anything else the second. The names must keep that length. The places are 122 apart and
  // the buttons 104 high, which leaves a gap of 18.
  for (const char *answer : {"Answer1", "Answer2"}) {
    Node b = Kit::button(quiz, answer, "", palette::White).size(560, 104);
    b.at(0, answer[6] == '1' ? -200 : -322).picture(quizCode->neutralFace);
    // Both answers call the same method, so telling them apart is left to the quiz code, which
    // holds both buttons.
    b.onClick("Quizz", "ValidateAnswer");
    Kit::label(b, "Label", "", 44, palette::Night).stretch();
    (answer[6] == '1' ? quizCode->answer1 : quizCode->answer2) = b.get<Button>();
  }
  // Said once, on the first quiz ever, on a pill over the foot of the country's picture.
  Node quizTip = Kit::panel(quiz, "QuizTip", palette::Night)
                     .anchor(0.5f, 1)
                     .at(0, -528); // clear of the picture
  quizTip.size(680, 56).rounded(26).get<Image>()->raycastTarget = false;
  Kit::label(quizTip, "TipText", tr("tips.quiz"), 24, palette::White).stretch(8);
  quizTip.go->AddComponent<OnceTip>()->key = "tip_quiz";
  Node quizTimer = Kit::slider(quiz, "QuizTimer", 10, palette::Accent).anchor(0.5f, 0).at(0, 206);
  quizTimer.get<Slider>()->setValue(0);
  Node dots = Kit::rect(quiz, "dots").anchor(0.5f, 0).at(0, 146).size(600, 40);
  // Ten marks at 12, 72 and so on up to 552, within a row 600 wide. They all start hidden and are
  // stored from left to right.
  for (int k = 0; k < 10; ++k) {
    std::string name = "Dot" + std::to_string(k);
    Node dot = Kit::panel(dots, name.c_str(), palette::Accent).anchor(0, 0.5f);
    dot.at(12 + k * 60.0f, 0).size(36, 36).rounded(18).hidden();
    quizCode->marks.push_back(dot.go);
  }
  quizCode->countdown = quizTimer.get<Slider>();
  quizCode->question = question.get<Text>();
  // The flag and picture were built without keeping their nodes, so they are looked up by name.
  // Both names must match the ones given at creation, or the lookup result would not be usable
  // here.
  quizCode->flag = quiz.go->child("QuizFlag")->GetComponent<Image>();
  quizCode->picture = quiz.go->child("QuizPicture")->GetComponent<Image>();

  // Level end.
  Node level = DimmedCard(ui, "Level", tr("level.complete"), 760);
  Node levelCard{level.go->child("Card")};
  // A withheld third star leaves its empty slot in view.
  Kit::image(levelCard, "Star3Slot", Sprite::gen("star"))
      .at(150, 170)
      .size(120, 120)
      .color(Color::Hex(0x023047, 0.18f));
  // The stars sit at -150, 0 and 150, the middle one larger at 150 against 120. The third has the
  // place and size of the faint slot made just before it, so it covers the slot when shown.
  for (int i = 0; i < 3; ++i) {
    std::string name = "Star" + std::to_string(i + 1);
    Kit::image(levelCard, name.c_str(), Sprite::gen("star"))
        .at(-150.0f + 150 * i, 170)
        .size(i == 1 ? 150 : 120, i == 1 ? 150 : 120);
  }
  // Score, best score and the board's time, in three columns.
  Kit::label(levelCard, "ScoreCaption", tr("level.score"), 34, palette::Night)
      .at(-200, 40)
      .size(200, 50);
  Node score = Kit::label(levelCard, "Score", "0", 60, palette::Accent).at(-200, -20);
  score.size(200, 80);
  Kit::label(levelCard, "BestCaption", tr("level.best"), 34, palette::Night)
      .at(0, 40)
      .size(200, 50);
  Node best = Kit::label(levelCard, "MaxScore", "0", 60, palette::Accent).at(0, -20);
  best.size(200, 80);
  Kit::label(levelCard, "TimeCaption", tr("level.time"), 34, palette::Night)
      .at(200, 40)
      .size(200, 50);
  Node time = Kit::label(levelCard, "LevelTime", "00:00", 60, palette::Accent).at(200, -20);
  time.size(220, 80);
  Node timeBest = Kit::label(levelCard, "TimeNewBest", tr("records.new_best"), 26, palette::Ocean);
  timeBest.at(200, -80).size(230, 36).hidden().get<Text>()->bold = true;
  auto *result = level.go->AddComponent<LevelCompletePanel>();
  result->scoreLabel = score.get<Text>();
  result->bestScoreLabel = best.get<Text>();
  // Found by the name the loop above composes from i + 1, so renaming or renumbering the stars
  // breaks this line.
  result->thirdStar = levelCard.go->child("Star3");
  result->timeLabel = time.get<Text>();
  result->newBestSign = timeBest.go;
  // Hides this panel as the next board starts, so the board cannot be asked for twice.
  Node next = Kit::button(levelCard, "NextButton", tr("level.next"))
                  .anchor(0.5f, 0)
                  .at(0, 170)
                  .onClick("PlayAreaSwitch", "Dismiss")
                  .onClick("SceneLoader", "ReplayFromWin");
  Node toMap = Kit::button(levelCard, "MapButton", tr("level.map"), palette::Ocean)
                   .anchor(0, 0)
                   .at(40, 40)
                   .size(260, 96)
                   .onClick("LevelFlow", "ShowMap");
  Node toHome = Kit::button(levelCard, "HomeButton", tr("menu.home"), palette::Mint)
                    .anchor(1, 0)
                    .at(-40, 40)
                    .size(260, 96)
                    .onClick("LevelFlow", "GoHome");
  // Starts hidden and overlaps the usual ways on. LevelFlow receives it apart from those three
  // buttons, so it can treat the two sets differently.
  Node tourEnd = Kit::button(levelCard, "TourEndButton", tr("level.next"))
                     .anchor(0.5f, 0)
                     .at(0, 110)
                     .onClick("LevelFlow", "ShowVictory")
                     .hidden();
  levelCard.event(0.0f, "PlayWin", "AudioManager");

  // The end of the tour, before the challenge.
  Node victory = DimmedCard(ui, "Victory", tr("tour.end"), 640);
  Node victoryCard{victory.go->child("Card")};
  // A long line in every language: smaller than the other cards' titles, clear of the outline.
  Node victoryTitle{victoryCard.go->child("Title")};
  victoryTitle.size(580, 64).get<Text>()->fontSize = 44;
  victoryCard.event(0.0f, "PlayTourEnd", "AudioManager");
  Node finalPicture = Kit::image(victoryCard, "Picture", TourEndPicture::current());
  finalPicture.at(0, 20).size(420, 300);
  // The picture is set once while building, and this component keeps hold of the image so that it
  // can be changed later.
  victory.go->AddComponent<TourEndPicture>()->picture = finalPicture.get<Image>();
  Kit::button(victoryCard, "ChallengeButton", tr("victory.challenge"))
      .anchor(0.5f, 0)
      .at(0, 40)
      .size(460, 100)
      .onClick("LevelFlow", "GoToChallenge");

  Node gameOver = DimmedCard(ui, "GameOver", tr("gameover.title"), 640);
  Node gameOverCard{gameOver.go->child("Card")};
  Node gameOverLine = Kit::label(gameOverCard, "Hint", tr("gameover.hint"), 36).at(0, 105);
  gameOverLine.size(580, 170);
  Kit::button(gameOverCard, "RetryButton", tr("gameover.retry"))
      .at(0, -60)
      .onClick("PlayAreaSwitch", "Dismiss")
      .onClick("SceneLoader", "ReplayFromGameOver");
  // The offer to skip the level comes after a moment, so a retry stays the first choice; the
  // last ten countries cannot be skipped.
  Node skipButton = Kit::button(gameOverCard, "SkipButton", tr("gameover.skip"), palette::Ocean)
                        .at(-150, -200)
                        .size(260, 96)
                        .onClick("LevelFlow", "ShowSkipOffer")
                        .hidden();
  // The bar stands in the same place as the hidden skip button, so the wait is shown exactly where
  // the button will appear.
  Node skipTimer =
      Kit::slider(gameOverCard, "SkipTimer", 8, palette::Ocean).at(-150, -200).size(220, 20);
  skipTimer.get<Slider>()->setValue(0);
  // Placed on the card, not on the skip button, since the button is hidden during the wait.
  auto *offer = gameOverCard.go->AddComponent<SkipOfferTimer>();
  offer->bar = skipTimer.get<Slider>();
  offer->skipButton = skipButton.get<Button>();
  // A second condition on the same button, separate from the wait: the timer decides when the
  // offer appears, the lock whether this country allows it.
  skipButton.go->AddComponent<SkipButtonLock>();
  Kit::button(gameOverCard, "HomeButton", tr("menu.home"), palette::Mint)
      .at(150, -200)
      .size(260, 96)
      .onClick("LevelFlow", "GoHome");

  Node skip = DimmedCard(ui, "skipLevel", tr("skip.title"), 520);
  Node skipCard{skip.go->child("Card")};
  Kit::label(skipCard, "Text", tr("skip.text"), 40).at(0, 40).size(580, 120);
  // The click goes to the advert object, not to LevelFlow, so the skip is not granted by the tap
  // itself.
  Kit::button(skipCard, "WatchButton", tr("skip.watch"))
      .anchor(0.5f, 0)
      .at(-150, 40)
      .size(260, 96)
      .onClick("AdvertManager", "RewardSkipLevel")
      .go->AddComponent<VideoOfferButton>();
  Kit::button(skipCard, "CloseButton", tr("skip.no"), palette::Ocean)
      .anchor(0.5f, 0)
      .at(150, 40)
      .size(260, 96)
      .onClick("LevelFlow", "HideSkipOffer")
      .closesOnBack();

  Node settings = DimmedCard(ui, "SettingsPanel", tr("settings.title"), 1000);
  Node settingsCard{settings.go->child("Card")};
  SettingsControls(settingsCard, 330);
  Kit::button(settingsCard, "CloseButton", tr("menu.close"))
      .anchor(0.5f, 0)
      .at(0, 40)
      .onClick("LevelFlow", "HideSettings")
      .closesOnBack();

  // The transition veil, over everything; it hides itself once it has played.
  Node overlay = Kit::canvas("Overlay", 10);
  Node clouds = Kit::panel(overlay, "Clouds", palette::White).stretch().rounded(0).hidden();
  // The veil covers the whole screen; if it took taps, every button would be dead while it plays.
  clouds.get<Image>()->raycastTarget = false;
  // Left on its default action, which hides the veil instead of destroying it, so LevelFlow can
  // show the same object for the next transition.
  clouds.go->AddComponent<Dismisser>();
  clouds.animate("clouds", 0.9f, false).event(0.9f, "Dismiss");

  BuildNoticeCard();
  BuildQuitPrompt();
  BuildSidewaysCard();

  // From here the flow gets its panels. A new panel has to be assigned here as well as built
  // above, otherwise its pointer keeps its default value.
  sm->gameOverPanel = gameOver.go;
  // Grouped so that the flow can handle the usual three ways on from the level card as one.
  sm->levelCardWaysOn = {next.go, toMap.go, toHome.go};
  sm->tourEndButton = tourEnd.go;
  sm->gameOverLine = gameOverLine.get<Text>();
  sm->quizPanel = quiz.go;
  sm->levelCompletePanel = level.go;
  sm->timeBars = bars.go;
  // The flow holds a prefab here, not an object in the scene. Its 1.5 seconds are also the wait
  // before OpenQuiz fires.
  sm->quizAnnouncement = announcement("QuizTime", tr("level.quiz_time"), 1.5f, true);
  sm->clouds = clouds.go;
  sm->boardBackdrop = backdrop.go;
  sm->victoryPanel = victory.go;
  sm->skipOffer = skip.go;
  sm->introPanel = intro.go;
  sm->welcomePanel = welcome.go;
  sm->mapPanel = map.go;
  sm->settingsPanel = settings.go;
  sm->playArea = mp.go;

  // The loader gets the very objects the flow holds, so both act on the same play area and panels,
  // and a change made by one is seen by the other.
  loader->boardArea = mp.go;
  loader->gameOverPanel = gameOver.go;
  loader->winPanel = level.go;
}

} // namespace plv
