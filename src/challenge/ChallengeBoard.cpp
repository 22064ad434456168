#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeTile.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "leaderboard/DailyRecord.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "levelflow/Records.hpp"
#include "platform/LocalizedText.hpp"
#include "services/AdvertManager.hpp"
#include "state/GameState.hpp"

#include <cmath>

namespace plv {

namespace {
void SetShownIf(const Ref<GameObject> &object, bool shown) {
  if (GameObject *o = object.get())
    o->SetActive(shown);
}
} // namespace

ChallengeBoard::ChallengeBoard() {
  expose("ShowGameOver", &ChallengeBoard::ShowGameOver);
  expose("ShowWin", &ChallengeBoard::ShowWin);
  expose("UpdateBoard", &ChallengeBoard::UpdateBoard);
}

void ChallengeBoard::OnEnable() {
  if (GameObject *w = winPanel.get())
    w->SetActive(false);
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(false);
  WorldBoards &world = WorldBoards::current();
  world.sendQueued();
  dailyDay.clear();
  // A grid the player picked on the challenge's start counts on this device only; the day's
  // board goes to the world like the attempts after the tour.
  const bool daily = GameState::current().challengeDaily;
  const bool picked = GameState::current().challengeSide != 0 && !daily;
  waitingForAttempt = world.replaying || (!picked && (world.joined() || world.mustAsk()));
  if (!waitingForAttempt) {
    startOnDevice();
    return;
  }
  // The tiles come with the server's attempt; until then the clock stands at zero.
  elapsed = 0;
  GameState::current().challengeStopped = false;
  if (Text *t = clockLabel.get())
    t->text = Reading(0);
  LocalizedText::On(titleLabel.get(), tr("challenge.getting_board"));
  if (world.joined() && world.stage != WorldBoards::Stage::Ready)
    world.askForAttempt(daily);
}

// While the attempt is asked for: lay it out once it is there, or play one that counts on
// this device only when the server cannot give one, or the player said no to the boards.
void ChallengeBoard::layOutWhenReady() {
  WorldBoards &world = WorldBoards::current();
  switch (world.stage) {
  case WorldBoards::Stage::Ready:
    // The server's seed draws the board, so that its replay draws the same one.
    Random::seed(world.attempt.seed);
    waitingForAttempt = false;
    dailyDay = world.attempt.daily;
    startAttempt(world.attempt.size);
    world.startRecording(layout);
    return;
  case WorldBoards::Stage::Unverified:
    world.stage = WorldBoards::Stage::Idle;
    waitingForAttempt = false;
    startOnDevice();
    return;
  case WorldBoards::Stage::Asking:
    return;
  case WorldBoards::Stage::Idle:
  case WorldBoards::Stage::Recording:
    if (world.joined()) {
      world.askForAttempt(GameState::current().challengeDaily);
    } else if (!world.mustAsk()) {
      waitingForAttempt = false;
      startOnDevice();
    }
    return;
  }
}

void ChallengeBoard::startOnDevice() {
  if (!GameState::current().challengeDaily) {
    startAttempt(0);
    return;
  }
  // The day's board follows from the date alone, with or without a server.
  const DailyBoard today = *DailyBoard::of(DailyBoard::today());
  Random::seed(today.seed);
  dailyDay = today.day;
  startAttempt(today.size);
}

void ChallengeBoard::startAttempt(int side) {
  // A verified attempt's side comes from the server; else the player's choice on the
  // challenge's start (0: 4 or 5 at random, as after the tour).
  GameState &game = GameState::current();
  const int chosen = side != 0 ? side : game.challengeSide;
  gridSize = chosen == 0 ? (Random::Range(0, 2) == 0 ? 16 : 25) : chosen * chosen;
  mirroring = chosen == 0 || side != 0 || game.challengeMirroring;
  game.challengeHinted = false;
  for (int i = 0; i < gridSize; ++i)
    offsetsLeft.push_back(i);
  measureBoard();
  createTiles(gridSize);
}

void ChallengeBoard::measureBoard() {
  base = Random::Range(0, 26);
  GameState::current().challengeStopped = false;
  GameState::current().challengeNextNumber = base + 1;
  GameState::current().challengeWinNumber = gridSize + GameState::current().challengeNextNumber;
  Debug::Log("Guider " + std::to_string(GameState::current().challengeNextNumber) + "Winstatus " +
             std::to_string(GameState::current().challengeWinNumber));
  elapsed = 0;
  int first = GameState::current().challengeNextNumber;
  LocalizedText::On(titleLabel.get(),
                    tr("challenge.title",
                       {Arg("first", first), Arg("second", first + 1), Arg("third", first + 2)}));
  GameObject *g = area.get();
  if (!g)
    return;
  Vec3 scale = g->transform.localScale;
  Vec3 at = g->transform.position();
  halfHeight = scale.y * 0.5f;
  halfWidth = scale.x * 0.5f;
  topLeft = {at.x - scale.x * 0.5f, at.y + scale.y * 0.5f};
}

void ChallengeBoard::createTiles(int tileCount) {
  layout.clear();
  const float n = std::sqrt(static_cast<float>(tileCount));
  const Vec3 t = tilePrefab.localScale;
  for (int c = 0; c < n; ++c) {
    for (int r = 0; r < n; ++r) {
      Vec3 size{halfWidth / n * 2 - gap, halfHeight / n * 2 - gap, 1};
      GameObject *tile = Instantiate(tilePrefab);
      tile->transform.localScale = size;
      Vec3 p{topLeft.x + halfWidth * c / n * t.x * 2, topLeft.y + halfHeight * -r / n * t.y * 2, 0};
      tile->transform.setPosition({p.x + size.x * 0.5f, p.y - size.y * 0.5f, 0});
      int index = Random::Range(0, static_cast<int>(offsetsLeft.size()));
      int v = offsetsLeft[static_cast<size_t>(index)];
      offsetsLeft.erase(offsetsLeft.begin() + index);
      if (auto *view = tile->GetComponent<SpriteRenderer>())
        view->sprite = faceOf(v + base, faces);
      tile->name = std::to_string(v + base + 1);
      layout += (layout.empty() ? "" : ",") + tile->name;
      if (!mirroring)
        if (auto *still = tile->GetComponent<ChallengeTile>())
          still->mirroring = false;
    }
  }
}

Sprite ChallengeBoard::faceOf(int i, const std::vector<Sprite> &pics) const {
  return i >= 0 && i < static_cast<int>(pics.size()) ? pics[static_cast<size_t>(i)] : Sprite{};
}

int ChallengeBoard::side() const {
  int n = 1;
  while ((n + 1) * (n + 1) <= gridSize)
    ++n;
  return n;
}

std::string ChallengeBoard::tileName(int a) const { return std::to_string(a + 1); }

std::string ChallengeBoard::Reading(float seconds) { return MinutesSeconds(seconds); }

void ChallengeBoard::Update() {
  // The clock waits while the first challenge's tip explains; not in a verified attempt,
  // whose replay on the server has no such wait to make.
  const bool tipHolds = GameState::current().tipExplaining &&
                        WorldBoards::current().stage != WorldBoards::Stage::Recording;
  if (waitingForAttempt) {
    layOutWhenReady();
  } else if (!GameState::current().challengeStopped && !tipHolds) {
    elapsed += Time::deltaTime();
    if (Text *t = clockLabel.get())
      t->text = Reading(elapsed);
    WorldBoards::current().recordFrame();
  }
}

void ChallengeBoard::ShowGameOver() {
  WorldBoards::current().lost();
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->ShowInterstitial();
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(true);
  if (GameObject *w = winPanel.get())
    w->SetActive(false);
  gameObject()->SetActive(false);
}

void ChallengeBoard::ShowWin() {
  noteRecords();
  if (GameObject *g = gameOverPanel.get())
    g->SetActive(false);
  if (GameObject *w = winPanel.get())
    w->SetActive(true);
  gameObject()->SetActive(false);
}

// The time that counts is the one the card shows, in whole seconds.
void ChallengeBoard::noteRecords() {
  const int size = side();
  const int seconds = static_cast<int>(std::llround(elapsed));
  const bool hinted = GameState::current().challengeHinted;
  Records::Win win = Records::addChallengeWin(size, seconds, mirroring, hinted);
  Records::addDayPlayed();
  if (!dailyDay.empty())
    DailyRecord::note(dailyDay, seconds);
  WorldBoards::current().won(seconds, elapsed);
  SetShownIf(newBestSign, win.newBest);
  SetShownIf(hintedSign, hinted);
  if (Text *t = bestNote.get()) {
    // Under the sign when there is one, else alone in the sign's place and its own.
    if (auto *r = t->gameObject()->GetComponent<RectTransform>())
      r->anchoredPosition.y = win.newBest || hinted ? -584.0f : -570.0f;
    const std::string grid = std::to_string(size) + "\u00a0\u00d7\u00a0" + std::to_string(size);
    std::string old = Reading(static_cast<float>(win.oldBest.value_or(0)));
    // Under "With a hint": the best that stands, without the grid.
    if (hinted && win.oldBest)
      LocalizedText::On(t, tr("records.best_short", {Arg("time", old)}));
    else if (hinted)
      LocalizedText::On(t, tr("records.no_best"));
    else if (win.newBest && win.oldBest)
      LocalizedText::On(t, tr("records.old_best", {Arg("time", old)}));
    else if (win.newBest)
      LocalizedText::On(t, tr("records.first_time", {Arg("grid", grid)}));
    else
      LocalizedText::On(t, tr("records.best_on", {Arg("grid", grid), Arg("time", old)}));
  }
}

void ChallengeBoard::NoteWrongTap(int tapped, int due) {
  LocalizedText::On(lostText.get(),
                    tr("challenge.lost_text", {Arg("tapped", tapped), Arg("due", due)}));
}

void ChallengeBoard::UpdateBoard() {
  if (Text *b = finalTimeLabel.get())
    if (Text *t = clockLabel.get())
      b->text = t->text;
}

} // namespace plv
