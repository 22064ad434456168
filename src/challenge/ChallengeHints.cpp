#include "challenge/ChallengeHints.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeTile.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"

#include <algorithm>

namespace plv {

namespace {
ChallengeTile *dueTile() {
  GameObject *o = GameObject::Find(std::to_string(GameState::current().challengeNextNumber));
  return o ? o->GetComponent<ChallengeTile>() : nullptr;
}
} // namespace

ChallengeHints::ChallengeHints() {
  expose("LoadHints", &ChallengeHints::LoadHints);
  expose("ShowNextTile", &ChallengeHints::ShowNextTile);
  expose("ShowFirstTile", &ChallengeHints::ShowFirstTile);
  expose("WatchVideoForHints", &ChallengeHints::WatchVideoForHints);
  expose("UpdateHintLabel", &ChallengeHints::UpdateHintLabel);
}

void ChallengeHints::Start() {
  LoadHints();
  // The first number of an attempt is random: its tile is shown free of charge.
  // The tiles of a verified attempt come a moment later, with the server's answer.
  freeMarkOwed_ = true;
  markFirstTile();
}

// Called as a picked attempt starts: its first tile is shown free as well.
void ChallengeHints::ShowFirstTile() {
  freeMarkOwed_ = true;
  markFirstTile();
}

void ChallengeHints::markFirstTile() {
  if (!freeMarkOwed_)
    return;
  if (ChallengeTile *tile = dueTile()) {
    tile->showHint();
    tile->stopMirroring();
    freeMarkOwed_ = false;
  }
}

void ChallengeHints::LoadHints() {
  stored_ = PlayerPrefs::GetInt("_helps");
  // A count edited by hand, or left by an older build, reads as the nearest count that can be.
  long long raw = PlayerPrefs::store().getInt("_helps").value_or(0);
  int sound = static_cast<int>(std::clamp<long long>(raw, 0, GameState::kMaxHints));
  if (sound != raw && !GameState::current().toldUnsoundHints) {
    GameState::current().toldUnsoundHints = true;
    Debug::Warn("ChallengeHints: the stored _helps " + std::to_string(raw) + " reads as " +
                std::to_string(sound));
  }
  GameState::current().hintsLeft = sound;
  if (GameState::current().hintsLeft == 0)
    GameState::current().hintsLeft = 3;
  show();
  store();
}

void ChallengeHints::ShowNextTile() {
  if (GameState::current().hintsLeft <= 0)
    return;
  ChallengeTile *tile = dueTile();
  if (!tile)
    return;
  tile->showHint();
  tile->stopMirroring();
  GameState::current().hintsLeft -= 1;
  GameState::current().challengeHinted = true;
  show();
  store();
}

void ChallengeHints::WatchVideoForHints() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->RewardChallenge();
}

void ChallengeHints::UpdateHintLabel() {
  GameState::current().addHints(3);
  show();
  store();
}

// A reward lands in `helps` from outside, maybe while the time scale is 0: look every frame.
void ChallengeHints::Update() {
  markFirstTile();
  store();
  // With none left the button does nothing, and looks it: no click, no sound.
  if (Button *b = hintButton.get())
    b->interactable = GameState::current().hintsLeft > 0;
}

void ChallengeHints::FixedUpdate() { show(); }

void ChallengeHints::OnApplicationQuit() {
  PlayerPrefs::SetInt("_helps", GameState::current().hintsLeft);
}

void ChallengeHints::show() {
  if (Text *t = countLabel.get())
    t->text = std::to_string(GameState::current().hintsLeft);
}

void ChallengeHints::store() {
  if (GameState::current().hintsLeft == stored_)
    return;
  PlayerPrefs::SetInt("_helps", GameState::current().hintsLeft);
  stored_ = GameState::current().hintsLeft;
}

} // namespace plv
