/*
 * Collects what an ad request carries and forwards the calls of the SDK and the formats to
 * AdsNetwork, which keeps the load state and raises the events. A request is filled through its
 * Builder and handed over by a format's LoadAd. Banners and interstitials fix their unit id when
 * made, while the rewarded source takes one with each load. Show and Destroy check nothing here:
 * AdsNetwork decides whether the unit's state allows them.
 */
#include "standins/Ads.hpp"
#include "standins/AdsNetwork.hpp"

#include <algorithm>

namespace plv {

// Requests -------------------------------------------------------------------------------

AdRequest::Builder &AdRequest::Builder::AddKeyword(const std::string &keyword) {
  request_.AddKeyword(keyword);
  return *this;
}

AdRequest::Builder &AdRequest::Builder::AddExtra(const std::string &key, const std::string &value) {
  request_.setExtra(key, value);
  return *this;
}

void AdRequest::AddKeyword(const std::string &keyword) {
  if (std::find(keywords_.begin(), keywords_.end(), keyword) == keywords_.end())
    keywords_.push_back(keyword);
}

// Replaces in place, so a key appears once and keeps its first position: npa=0 followed by npa=1
// leaves the single entry npa=1.
void AdRequest::setExtra(const std::string &key, const std::string &value) {
  for (auto &e : extras_)
    if (e.first == key) {
      e.second = value;
      return;
    }
  extras_.emplace_back(key, value);
}

// The pointer aims into extras_, so use it before the request is changed or destroyed.
const std::string *AdRequest::extra(const std::string &key) const {
  for (auto &e : extras_)
    if (e.first == key)
      return &e.second;
  return nullptr;
}

// Initialisation -------------------------------------------------------------------------

void AdSdk::SetiOSAppPauseOnBackground(bool pause) { AdsNetwork::setPauseOnBackground(pause); }
void AdSdk::Initialize(const std::string &appId) { AdsNetwork::initialize(appId); }
bool AdSdk::initialized() { return AdsNetwork::initialized(); }
const std::string &AdSdk::appId() { return AdsNetwork::appId(); }
bool AdSdk::pausesOnBackground() { return AdsNetwork::pausesOnBackground(); }

// Formats --------------------------------------------------------------------------------

const char *AdUnit::kindName() const {
  switch (kind_) {
  case Kind::Banner:
    return "banner";
  case Kind::Interstitial:
    return "interstitial";
  case Kind::Rewarded:
    return "rewarded";
  }
  return "advert";
}

BannerAd::BannerAd(const std::string &unitId, AdSize size, AdPosition position)
    : AdUnit(Kind::Banner), size_(size), position_(position) {
  // The id belongs to AdUnit, whose constructor takes only the kind, so it is set in the body.
  unitId_ = unitId;
}

void BannerAd::LoadAd(const AdRequest &request) { AdsNetwork::load(*this, unitId_, request); }
void BannerAd::Destroy() { AdsNetwork::destroy(*this); }

InterstitialAd::InterstitialAd(const std::string &unitId) : AdUnit(Kind::Interstitial) {
  unitId_ = unitId;
}

void InterstitialAd::LoadAd(const AdRequest &request) { AdsNetwork::load(*this, unitId_, request); }
void InterstitialAd::Show() { AdsNetwork::show(*this); }
void InterstitialAd::Destroy() { AdsNetwork::destroy(*this); }

std::shared_ptr<RewardedVideo> RewardedVideo::Instance() { return AdsNetwork::rewardedVideo(); }

void RewardedVideo::LoadAd(const AdRequest &request, const std::string &unitId) {
  AdsNetwork::load(*this, unitId, request);
}
void RewardedVideo::Show() { AdsNetwork::show(*this); }

} // namespace plv
