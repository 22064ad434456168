// The "Challenge" scene: the timed grid, its hint bar, clock, win and game-over cards.
#include "board/PauseBudget.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeHints.hpp"
#include "challenge/ChallengeStart.hpp"
#include "challenge/ChallengeTile.hpp"
#include "challenge/TimeShare.hpp"
#include "leaderboard/JoinQuestion.hpp"
#include "leaderboard/WorldNote.hpp"
#include "levelflow/SceneLoader.hpp"
#include "presentation/NoticeLabel.hpp"
#include "presentation/OnceTip.hpp"
#include "services/VideoOfferButton.hpp"
#include "state/GameState.hpp"

#include "scenes/Content.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/Scenes.hpp"

namespace plv {

namespace {

constexpr int kChallengeNumbers = 75; // bases 0..25 and grids of up to 7 x 7 tiles

// One challenge tile: its face, its collider, and the hint mark "H" over it.
Prefab tile() {
  Prefab tapBurst = TapEffect();
  return {"block",
          [tapBurst](GameObject &o) {
            o.tag = "btn";
            auto *s = o.AddComponent<SpriteRenderer>();
            s->color = palette::White;
            s->cornerRadius = 0.16f;
            s->sortingOrder = 10;
            o.AddComponent<BoxCollider2D>();
            Node mark = Kit::sprite("H", {0, 0, 0}, {1.1f, 1.1f}, palette::Sun, 20, &o);
            mark.picture(Sprite::gen("hint-ring")).animate("pulse", 0.8f).hidden();
            auto *a = o.AddComponent<ChallengeTile>();
            a->tapBurst = tapBurst;
            a->hintMark = mark.go;
            a->rightFace = Sprite::gen("face-win");
            a->wrongFace = Sprite::gen("face-lose");
            s->next = {a->rightFace, a->wrongFace};
          },
          {1, 1, 1}};
}

// A result card over a dimmed screen, with a face and a title.
Node resultPanel(GameObject *parent, const char *name, const Message &title, Sprite face,
                 float height, const char *sound) {
  Node dim = Kit::panel(parent, name, palette::Shade).stretch().rounded(0).hidden().traceShown();
  Node card = Kit::panel(dim, "Card").size(640, height).rounded(48);
  card.get<Image>()->outline = palette::Night;
  card.animate("pop", 0.3f, false).event(0.0f, sound, "AudioManager");
  Kit::image(card, "Face", face).anchor(0.5f, 1).at(0, -40).size(170, 170);
  Kit::label(card, "Title", title, 60, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -225)
      .get<Text>()
      ->bold = true;
  return dim;
}

// The challenge's start: the grid's side, mirroring or not, the best that stands, and Start.
// Rows go down the card from the top; the buttons that leave it sit along its foot.
Node startPanel(GameObject *parent, GameObject *board) {
  Node panel = Kit::panel(parent, "ChallengeStart", palette::Sky).stretch().rounded(0);
  panel.traceShown();
  Node card = Kit::panel(panel, "Card").size(660, 960).at(0, 40).rounded(48);
  card.get<Image>()->outline = palette::Night;
  auto *start = panel.go->AddComponent<ChallengeStart>();
  start->board = board;
  start->chosenColor = palette::Accent;
  start->otherColor = palette::Ocean;
  start->chosenRing = palette::Night;

  Kit::image(card, "Face", Sprite::gen("bulb")).anchor(0.5f, 1).at(0, -30).size(100, 100);
  Node title = Kit::label(card, "Title", tr("challenge.start_title"), 60, palette::Night);
  title.anchor(0.5f, 1).at(0, -140).size(600, 80).get<Text>()->bold = true;

  Kit::label(card, "GridCaption", tr("challenge.grid"), 38, palette::Ocean)
      .anchor(0.5f, 1)
      .at(0, -230)
      .size(600, 54);
  const char *picks[] = {"PickSide3", "PickSide4", "PickSide5", "PickSide6", "PickSide7"};
  for (int side = 3; side <= 7; ++side) {
    std::string name = "Grid" + std::to_string(side);
    std::string caption = std::to_string(side) + "\u00a0\u00d7\u00a0" + std::to_string(side);
    Node b = Kit::button(card, name.c_str(), caption).anchor(0.5f, 1);
    b.at(-248.0f + 124 * (side - 3), -290)
        .size(112, 100)
        .onClick("ChallengeStart", picks[side - 3]);
    Node{b.go->child("Label")}.get<Text>()->fontSize = 32;
    start->sideButtons.push_back(b.get<Image>());
  }

  Kit::label(card, "MirrorCaption", tr("challenge.mirroring"), 38, palette::Ocean)
      .anchor(0.5f, 1)
      .at(0, -420)
      .size(600, 54);
  Node on = Kit::cardButton(card, "MirrorOnButton", tr("challenge.mirror_on"),
                            {0.5f, 1, -140, -480, 260, 100}, "ChallengeStart", "MirrorOn");
  Node off = Kit::cardButton(card, "MirrorOffButton", tr("challenge.mirror_off"),
                             {0.5f, 1, 140, -480, 260, 100}, "ChallengeStart", "MirrorOff");
  start->mirrorOn = on.get<Image>();
  start->mirrorOff = off.get<Image>();

  Node best = Kit::label(card, "StartBest", "", 36, palette::Night).anchor(0.5f, 1);
  best.at(0, -610).size(600, 60);
  start->bestLine = best.get<Text>();

  // Play starts the choice above; beside it, in the hint's sun, the day's board that every
  // player gets alike, which shows today's time once it is done.
  Kit::cardButton(card, "StartButton", tr("menu.play"), {0.5f, 0, -155, 164, 290, 110},
                  "ChallengeStart", "StartAttempt");
  Node daily =
      Kit::cardButton(card, "DailyButton", tr("daily.button"), {0.5f, 0, 155, 164, 290, 110},
                      "ChallengeStart", "PlayDaily", palette::Sun);
  Text *dailyLabel = Node{daily.go->child("Label")}.stretch(8).get<Text>();
  dailyLabel->color = palette::Night;
  dailyLabel->fontSize = 36;
  start->dailyLabel = dailyLabel;
  Kit::cardButton(card, "HomeButton", tr("menu.home"), {0.5f, 0, 0, 40, 270, 100}, "SceneLoader",
                  "LoadHomeScene", palette::Ocean);
  return panel;
}

// The clock, along the top, under the attempt's title.
struct ClockPanel {
  Node title, clock;
};
ClockPanel buildClockPanel(GameObject *ui) {
  Node top = Kit::panel(ui, "ClockPanel", palette::Card).anchor(0.5f, 1).at(0, -28);
  top.size(660, 250).rounded(44);
  top.get<Image>()->outline = palette::Night;
  // Room for the widest line with Debian's Quicksand too, which the installed game reads.
  Node title = Kit::label(top, "Title", "", 32, palette::Ocean).anchor(0.5f, 1).at(0, -26);
  title.size(640, 48);
  Node clock = Kit::label(top, "Tempo", "00:00", 128, palette::Night).anchor(0.5f, 0).at(0, 20);
  clock.size(600, 160).get<Text>()->bold = true;
  return {title, clock};
}

// Hints, under the board and clear of the banner advert along the bottom.
void buildHintBar(GameObject *ui, ChallengeHints *hints) {
  Node bar = Kit::rect(ui, "HintBar").anchor(0.5f, 0).at(0, 112).size(660, 150);
  Node hintButton =
      Kit::cardButton(bar, "HintButton", tr("challenge.hint"), {0, 0.5f, 0, 0, 300, 120},
                      "ChallengeHints", "ShowNextTile", palette::Sun);
  Node hintLabel{hintButton.go->child("Label")};
  hintLabel.at(34, 0).get<Text>()->color = palette::Night;
  Kit::image(hintButton, "Icon", Sprite::gen("bulb")).anchor(0, 0.5f).at(22, 0).size(76, 76);
  Node bubble = Kit::panel(hintButton, "HintBubble", palette::Rose).anchor(1, 1).at(18, 18);
  bubble.size(76, 76).rounded(38).get<Image>()->raycastTarget = false;
  Node count = Kit::label(bubble, "HintCount", "3", 40, palette::White).stretch();
  count.get<Text>()->bold = true;
  Node video = Kit::cardButton(bar, "VideoButton", tr("challenge.more_hints", {Arg("n", 3)}),
                               {1, 0.5f, 0, 0, 320, 120}, "ChallengeHints", "WatchVideoForHints",
                               palette::Ocean);
  video.go->AddComponent<VideoOfferButton>();
  Node videoLabel{video.go->child("Label")};
  videoLabel.at(40, 0);
  Kit::image(video, "Icon", Sprite::gen("video")).anchor(0, 0.5f).at(22, 0).size(76, 76);
  hints->countLabel = count.get<Text>();
  hints->hintButton = hintButton.get<Button>();
}

// Said once, on the first challenge ever, over the board's lower edge; taps go through,
// and the clock waits until the first of them (or 8 s).
Node buildChallengeTip(GameObject *ui) {
  Node tip = Kit::panel(ui, "ChallengeTip", Color::Hex(0x023047, 0.85f)).anchor(0.5f, 0);
  tip.at(0, 280).size(680, 132).rounded(26).get<Image>()->raycastTarget = false;
  Kit::label(tip, "TipText", tr("tips.challenge"), 26, palette::White).stretch(12);
  auto *once = tip.go->AddComponent<OnceTip>();
  once->key = "tip_challenge";
  once->seconds = 8;
  once->holdsClock = true;
  return tip;
}

// The win: the time, the record line under it and the world boards' word on it.
struct WinCard {
  Node panel, time, newBest, bestNote, hinted;
};
WinCard buildWinCard(GameObject *ui) {
  Node win =
      resultPanel(ui, "WinPanel", tr("challenge.win"), Sprite::gen("face-win"), 980, "PlayWin");
  Node winCard{win.go->child("Card")};
  Kit::label(winCard, "Caption", tr("challenge.your_time"), 40, palette::Ocean)
      .anchor(0.5f, 1)
      .at(0, -318);
  Node time = Kit::label(winCard, "Board", "00:00", 140, palette::Accent).anchor(0.5f, 1);
  time.at(0, -380).size(600, 180).get<Text>()->bold = true;
  // The record lines: "New best!" over the old best, or the best that still stands alone.
  Node newBest =
      Kit::label(winCard, "NewBest", tr("records.new_best"), 38, palette::Accent).anchor(0.5f, 1);
  newBest.at(0, -530).size(600, 56).hidden().get<Text>()->bold = true;
  Node bestNote = Kit::label(winCard, "BestNote", "", 30, palette::Night).anchor(0.5f, 1);
  bestNote.at(0, -570).size(600, 52);
  // A hinted win is kept, never as a best; the card says so where "New best!" would be.
  Node hinted =
      Kit::label(winCard, "Hinted", tr("records.hinted"), 34, palette::Ocean).anchor(0.5f, 1);
  hinted.at(0, -530).size(600, 56).hidden().get<Text>()->bold = true;
  // Under them, the world boards' word on the time: verified and its rank, or why not.
  // Two lines, for why a time was refused.
  Node worldNote = Kit::label(winCard, "WorldNote", "", 24, palette::Ocean).anchor(0.5f, 1);
  worldNote.at(0, -620).size(620, 68).hidden();
  winCard.go->AddComponent<WorldNote>()->text = worldNote.get<Text>();
  Kit::cardButton(winCard, "ShareButton", tr("challenge.share"), {0.5f, 0, 0, 184, 460, 110},
                  "TimeShare", "Share", palette::Mint);
  Kit::cardButton(winCard, "PlayAgainButton", tr("challenge.again"), {0, 0, 40, 44, 270, 104},
                  "SceneLoader", "ReplayFromWin");
  Kit::cardButton(winCard, "HomeButton", tr("menu.home"), {1, 0, -40, 44, 270, 104}, "SceneLoader",
                  "LoadHomeScene", palette::Ocean);
  return {win, time, newBest, bestNote, hinted};
}

struct LostCard {
  Node panel, text;
};
LostCard buildLostCard(GameObject *ui) {
  Node lost = resultPanel(ui, "GameOverPanel", tr("challenge.lost"), Sprite::gen("face-lose"), 760,
                          "PlayGameOver");
  Node lostCard{lost.go->child("Card")};
  Node lostText = Kit::label(lostCard, "Text", "", 40, palette::Night).anchor(0.5f, 1);
  lostText.at(0, -320).size(600, 110);
  Kit::cardButton(lostCard, "RetryButton", tr("gameover.retry"), {0.5f, 0, 0, 170, 460, 110},
                  "SceneLoader", "ReplayFromGameOver");
  Kit::cardButton(lostCard, "HomeButton", tr("menu.home"), {0.5f, 0, 0, 44, 270, 104},
                  "SceneLoader", "LoadHomeScene", palette::Ocean);
  return {lost, lostText};
}

// Asked once, when a world-boards server is set: do verified times go on them?
void buildJoinCard(GameObject *ui) {
  Node join = Kit::panel(ui, "JoinPanel", palette::Shade).stretch().rounded(0).hidden();
  join.traceShown();
  Node joinCard = Kit::panel(join, "Card").size(640, 560).rounded(48);
  joinCard.get<Image>()->outline = palette::Night;
  Kit::label(joinCard, "Question", tr("leaderboard.join_question"), 36, palette::Night)
      .anchor(0.5f, 1)
      .at(0, -36)
      .size(580, 340);
  Kit::cardButton(joinCard, "JoinYes", tr("leaderboard.join_yes"), {0, 0, 40, 44, 270, 104},
                  "JoinQuestion", "Yes");
  Kit::cardButton(joinCard, "JoinNo", tr("leaderboard.join_no"), {1, 0, -40, 44, 270, 104},
                  "JoinQuestion", "No", palette::Ocean);
  Kit::object("JoinQuestion").go->AddComponent<JoinQuestion>()->card = join.go;
}

} // namespace

// The timed challenge after the tour.
void BuildChallenge() {
  BuildCommon();
  Kit::object("PauseBudget").go->AddComponent<PauseBudget>();
  auto *loader = Kit::object("SceneLoader").go->AddComponent<SceneLoader>();
  auto *hints = Kit::object("ChallengeHints").go->AddComponent<ChallengeHints>();
  auto *share = Kit::object("TimeShare").go->AddComponent<TimeShare>();
  // The same store page as the rating link's.
  share->storeUrl = Content::get().text("storePageUrl", "https://store.example/apps/plovrantis");

  Node ui = Kit::canvas("Canvas");
  const ClockPanel clock = buildClockPanel(ui);

  // The board: a frame, and the tiles laid over Ground.
  Vec3 boardCentre{0, -0.2f, 0};
  Kit::sprite("Backdrop", boardCentre, {8.45f, 8.45f}, palette::Night, -20).rounded(0.4f);
  // Opened from the home menu, the scene starts on its start, the board waiting behind.
  const bool startFirst = GameState::current().challengeStartAsked;
  Node boardObject = Kit::object("ChallengeBoard");
  Node ground = Kit::object("Ground", boardObject);
  ground.go->transform.localPosition = boardCentre;
  ground.go->transform.localScale = {8, 8, 1};

  buildHintBar(ui, hints);
  Node tip = buildChallengeTip(ui);
  Node start = startPanel(ui, boardObject.go);
  if (!startFirst)
    start.hidden();
  else
    tip.hidden(); // until the attempt starts
  start.get<ChallengeStart>()->firstTip = tip.go;

  // The ends of an attempt.
  const WinCard win = buildWinCard(ui);
  const LostCard lost = buildLostCard(ui);
  buildJoinCard(ui);

  BuildNoticeCard();

  auto *board = boardObject.go->AddComponent<ChallengeBoard>();
  board->clockLabel = clock.clock.get<Text>();
  board->finalTimeLabel = win.time.get<Text>();
  board->titleLabel = clock.title.get<Text>();
  share->timeLabel = win.time.get<Text>();
  GameObject *winCard = win.panel.go->child("Card");
  for (const char *button : {"ShareButton", "PlayAgainButton", "HomeButton"})
    share->leftOutOfPicture.push_back(winCard->child(button));
  board->lostText = lost.text.get<Text>();
  board->tilePrefab = tile();
  for (int n = 1; n <= kChallengeNumbers; ++n)
    board->faces.push_back(Sprite::gen("ctile", n));
  board->gap = 0.14f;
  board->area = ground.go;
  board->winPanel = win.panel.go;
  board->gameOverPanel = lost.panel.go;
  board->newBestSign = win.newBest.go;
  board->bestNote = win.bestNote.get<Text>();
  board->hintedSign = win.hinted.go;
  if (startFirst)
    boardObject.hidden();

  loader->boardArea = boardObject.go;
  loader->gameOverPanel = lost.panel.go;
  loader->winPanel = win.panel.go;
  BuildQuitPrompt();
  BuildSidewaysCard();
}

} // namespace plv
