#include "challenge/ChallengeHints.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeTile.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"

namespace plv {

namespace {
ChallengeTile *dueTile() {
  GameObject *o = GameObject::Find(std::to_string(ChallengeBoard::nextNumber));
  return o ? o->GetComponent<ChallengeTile>() : nullptr;
}
} // namespace

ChallengeHints::ChallengeHints() {
  expose("LoadHints", &ChallengeHints::LoadHints);
  expose("ShowNextTile", &ChallengeHints::ShowNextTile);
  expose("WatchVideoForHints", &ChallengeHints::WatchVideoForHints);
  expose("UpdateHintLabel", &ChallengeHints::UpdateHintLabel);
}

void ChallengeHints::resetShared() { helps = 0; }

void ChallengeHints::Start() {
  LoadHints();
  // The first number of an attempt is random: its tile is shown free of charge.
  if (ChallengeTile *tile = dueTile()) {
    tile->showHint();
    tile->stopMirroring();
  }
}

void ChallengeHints::LoadHints() {
  stored_ = PlayerPrefs::GetInt("_helps");
  helps = stored_;
  if (helps == 0)
    helps = 3;
  show();
  store();
}

void ChallengeHints::ShowNextTile() {
  if (helps <= 0)
    return;
  ChallengeTile *tile = dueTile();
  if (!tile)
    return;
  tile->showHint();
  tile->stopMirroring();
  helps -= 1;
  show();
  store();
  click();
}

void ChallengeHints::WatchVideoForHints() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->RewardChallenge();
  click();
}

void ChallengeHints::UpdateHintLabel() {
  helps += 3;
  show();
  store();
}

// A reward lands in `helps` from outside, maybe while the time scale is 0: look every frame.
void ChallengeHints::Update() { store(); }

void ChallengeHints::FixedUpdate() { show(); }

void ChallengeHints::OnApplicationQuit() { PlayerPrefs::SetInt("_helps", helps); }

void ChallengeHints::show() {
  if (Text *t = h.get())
    t->text = std::to_string(helps);
}

void ChallengeHints::store() {
  if (helps == stored_)
    return;
  PlayerPrefs::SetInt("_helps", helps);
  stored_ = helps;
}

void ChallengeHints::click() {
  if (AudioManager *audio = FindObjectOfType<AudioManager>())
    audio->Click();
  else
    Debug::Log("No Audio Manager in The Scene");
}

} // namespace plv
