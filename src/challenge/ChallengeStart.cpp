#include "challenge/ChallengeStart.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeHints.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "leaderboard/DailyRecord.hpp"
#include "levelflow/Records.hpp"
#include "levelflow/SceneLoader.hpp"
#include "platform/Input.hpp"
#include "platform/LocalizedText.hpp"
#include "state/GameState.hpp"

#include <algorithm>

namespace plv {

ChallengeStart::ChallengeStart() {
  expose("PickSide3", &ChallengeStart::PickSide3);
  expose("PickSide4", &ChallengeStart::PickSide4);
  expose("PickSide5", &ChallengeStart::PickSide5);
  expose("PickSide6", &ChallengeStart::PickSide6);
  expose("PickSide7", &ChallengeStart::PickSide7);
  expose("MirrorOn", &ChallengeStart::MirrorOn);
  expose("MirrorOff", &ChallengeStart::MirrorOff);
  expose("StartAttempt", &ChallengeStart::StartAttempt);
  expose("PlayDaily", &ChallengeStart::PlayDaily);
}

// Opened from the home menu: the last choice of this run stands, else 4 x 4 with mirroring.
void ChallengeStart::OnEnable() {
  GameState &game = GameState::current();
  if (game.challengeSide == 0)
    game.challengeSide = 4;
  show();
}

void ChallengeStart::Update() {
  if (Input::GetKeyDown(KeyCode::Escape))
    if (auto *loader = FindObjectOfType<SceneLoader>())
      loader->LoadHomeScene();
}

void ChallengeStart::PickSide3() { pick(3); }
void ChallengeStart::PickSide4() { pick(4); }
void ChallengeStart::PickSide5() { pick(5); }
void ChallengeStart::PickSide6() { pick(6); }
void ChallengeStart::PickSide7() { pick(7); }

void ChallengeStart::MirrorOn() {
  GameState::current().challengeMirroring = true;
  show();
}

void ChallengeStart::MirrorOff() {
  GameState::current().challengeMirroring = false;
  show();
}

void ChallengeStart::pick(int side) {
  GameState::current().challengeSide =
      std::clamp(side, Records::kSmallestSide, Records::kLargestSide);
  show();
}

void ChallengeStart::show() {
  const GameState &game = GameState::current();
  // The choice is told by its colour and by a ring, not by colour alone.
  auto mark = [&](const Ref<Image> &button, bool chosen) {
    if (Image *b = button.get()) {
      b->color = chosen ? chosenColor : otherColor;
      b->outline = chosen ? chosenRing : Color{0, 0, 0, 0};
    }
  };
  for (size_t i = 0; i < sideButtons.size(); ++i)
    mark(sideButtons[i], static_cast<int>(i) + Records::kSmallestSide == game.challengeSide);
  mark(mirrorOn, game.challengeMirroring);
  mark(mirrorOff, !game.challengeMirroring);
  const int side = game.challengeSide;
  const std::string grid = std::to_string(side) + "\u00a0\u00d7\u00a0" + std::to_string(side);
  auto best = Records::bestTime(side, game.challengeMirroring);
  if (best)
    LocalizedText::On(
        bestLine.get(),
        tr("records.best_on",
           {Arg("grid", grid), Arg("time", ChallengeBoard::Reading(static_cast<float>(*best)))}));
  else
    LocalizedText::On(bestLine.get(), tr("records.no_best_on", {Arg("grid", grid)}));
  if (auto today = DailyRecord::secondsOn(DailyBoard::today()))
    LocalizedText::On(
        dailyLabel.get(),
        tr("daily.done", {Arg("time", ChallengeBoard::Reading(static_cast<float>(*today)))}));
  else
    LocalizedText::On(dailyLabel.get(), tr("daily.button"));
}

void ChallengeStart::StartAttempt() {
  GameState::current().challengeDaily = false;
  begin();
}

// The day's board: its side and seed come from the date, whatever is picked above.
void ChallengeStart::PlayDaily() {
  GameState::current().challengeDaily = true;
  begin();
}

// The board's activation lays the attempt; the first tile is shown free, as on the first.
void ChallengeStart::begin() {
  gameObject()->SetActive(false);
  if (GameObject *b = board.get())
    b->SetActive(true);
  // Said once ever: it hides itself at once when seen before.
  if (GameObject *tip = firstTip.get())
    tip->SetActive(true);
  if (auto *hints = FindObjectOfType<ChallengeHints>())
    hints->ShowFirstTile();
}

} // namespace plv
