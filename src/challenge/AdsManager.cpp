/*
 * Keeps the player's count of helps, spends one to reveal the due tile and saves the count under
 * "_helps". Changes to helps, from here or outside, reach the label through show and the storage
 * through store.
 */
#include "challenge/AdsManager.hpp"
#include "challenge/ChallengeManager.hpp"
#include "challenge/ObjectA.hpp"
#include "services/AdmobManagerGo.hpp"
#include "services/AudioManager.hpp"

namespace plv {

namespace {
// Tiles are found by object name: a guider of 7 looks for an object called "7".
ObjectA *dueTile() {
  GameObject *o = GameObject::Find(std::to_string(ChallengeManager::guider));
  return o ? o->GetComponent<ObjectA>() : nullptr;
}
} // namespace

AdsManager::AdsManager() {
  expose("InitHelps", &AdsManager::InitHelps);
  expose("FindNeXtB", &AdsManager::FindNeXtB);
  expose("findAdmobmanager", &AdsManager::findAdmobmanager);
  expose("UpdateHelps", &AdsManager::UpdateHelps);
}

void AdsManager::resetShared() { helps = 0; }

void AdsManager::Start() {
  InitHelps();
  // The first number of an attempt is random: its tile is shown free of charge.
  if (ObjectA *tile = dueTile()) {
    tile->setHelpActive();
    tile->MakeitNormal();
  }
}

void AdsManager::InitHelps() {
  stored_ = PlayerPrefs::GetInt("_helps");
  helps = stored_;
  // A saved 0 and a missing entry both start with 3; store then writes the 3 because stored_ is
  // still 0.
  if (helps == 0)
    helps = 3;
  show();
  store();
}

void AdsManager::FindNeXtB() {
  if (helps <= 0)
    return;
  ObjectA *tile = dueTile();
  // Leaves before the count drops, so no help is spent without a tile to show.
  if (!tile)
    return;
  tile->setHelpActive();
  tile->MakeitNormal();
  helps -= 1;
  show();
  store();
  click();
}

// Only asks for the reward advert; the count does not change here.
void AdsManager::findAdmobmanager() {
  if (auto *ads = FindObjectOfType<AdmobManagerGo>())
    ads->RewardChallenge();
  click();
}

void AdsManager::UpdateHelps() {
  helps += 3;
  show();
  store();
}

// A reward lands in `helps` from outside, maybe while the time scale is 0: look every frame.
void AdsManager::Update() { store(); }

void AdsManager::FixedUpdate() { show(); }

void AdsManager::OnApplicationQuit() { PlayerPrefs::SetInt("_helps", helps); }

void AdsManager::show() {
  if (Text *t = h.get())
    t->text = std::to_string(helps);
}

void AdsManager::store() {
  // Update calls this each frame, so the comparison keeps unchanged counts from being written
  // again.
  if (helps == stored_)
    return;
  PlayerPrefs::SetInt("_helps", helps);
  stored_ = helps;
}

void AdsManager::click() {
  if (AudioManager *audio = FindObjectOfType<AudioManager>())
    audio->Click();
  else
    Debug::Log("No Audio Manager in The Scene");
}

} // namespace plv
