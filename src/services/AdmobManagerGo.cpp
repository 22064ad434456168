/*
 * Loads and shows a bottom banner, an interstitial and a rewarded video through the AdSdk.
 * InitAdmob() has to run first: it fetches the shared video object, hooks up its events and
 * requests one advert of each kind, and until then the show calls return without effect. An opened
 * video stops game time, its reward is paid according to AB, and closing it restarts time and
 * requests the next. When a video fails to load, its handler sets a time at which Update() asks
 * again.
 */
#include "services/AdmobManagerGo.hpp"
#include "challenge/AdsManager.hpp"
#include "levelflow/SystemManager.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

AdmobManagerGo::AdmobManagerGo() {
  expose("InitAdmob", &AdmobManagerGo::InitAdmob);
  expose("RequestBanner", &AdmobManagerGo::RequestBanner);
  expose("RequestInterstitial", &AdmobManagerGo::RequestInterstitial);
  expose("RequestRewardBasedVideo", &AdmobManagerGo::RequestRewardBasedVideo);
  expose("ShowInterstitial", &AdmobManagerGo::ShowInterstitial);
  expose("ShowRewardBasedVideo", &AdmobManagerGo::ShowRewardBasedVideo);
  expose("RewardChallenge", &AdmobManagerGo::RewardChallenge);
  expose("RewardPlayfield", &AdmobManagerGo::RewardPlayfield);
}

// The first object to wake becomes the shared instance and survives scene loads; a later copy
// destroys its game object and returns before it can take over.
void AdmobManagerGo::Awake() {
  if (AdmobManagerGo *first = instance.get(); first && first != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AdmobManagerGo::Update() {
  if (retryAt_ >= 0 && Time::unscaledTime() >= retryAt_) {
    // Cleared before the request, so that a failure reported during the call can set a new time
    // instead of being ignored.
    retryAt_ = -1;
    RequestRewardBasedVideo();
  }
}

void AdmobManagerGo::InitAdmob() {
  AdSdk::SetiOSAppPauseOnBackground(true);
  AdSdk::Initialize(Appid);
  // Must be set before the requests below, as RequestRewardBasedVideo() returns at once while it
  // is null.
  rewardBasedVideo = RewardedVideo::Instance();
  // Once only: the panel can go away more than once in a process, and a second set of
  // handlers would pay every reward twice.
  if (!subscribed_) {
    subscribed_ = true;
    RewardedVideo &v = *rewardBasedVideo;
    v.OnAdLoaded.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoLoaded);
    v.OnAdFailedToLoad.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoFailedToLoad);
    v.OnAdOpening.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoOpened);
    v.OnAdStarted.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoStarted);
    v.OnAdRewarded.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoRewarded);
    v.OnAdClosed.subscribe(this, &AdmobManagerGo::HandleRewardBasedVideoClosed);
    v.OnAdLeavingApplication.subscribe(this,
                                       &AdmobManagerGo::HandleRewardBasedVideoLeftApplication);
  }
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

// Each call makes a new banner object, so the handlers are subscribed anew without a guard; the
// old banner is destroyed first so that two never overlap.
void AdmobManagerGo::RequestBanner() {
  if (bannerView)
    bannerView->Destroy();
  bannerView =
      std::make_shared<BannerAd>(idBanner, AdSize::FullWidthAdaptive(), AdPosition::Bottom);
  BannerAd &b = *bannerView;
  b.OnAdLoaded.subscribe(this, &AdmobManagerGo::HandleAdLoaded);
  b.OnAdFailedToLoad.subscribe(this, &AdmobManagerGo::HandleAdFailedToLoad);
  b.OnAdOpening.subscribe(this, &AdmobManagerGo::HandleAdOpened);
  b.OnAdClosed.subscribe(this, &AdmobManagerGo::HandleAdClosed);
  b.OnAdLeavingApplication.subscribe(this, &AdmobManagerGo::HandleAdLeftApplication);
  b.LoadAd(CreateAdRequest());
}

void AdmobManagerGo::RequestInterstitial() {
  if (interstitial)
    interstitial->Destroy();
  interstitial = std::make_shared<InterstitialAd>(idInterstetial);
  InterstitialAd &i = *interstitial;
  i.OnAdLoaded.subscribe(this, &AdmobManagerGo::HandleInterstitialLoaded);
  i.OnAdFailedToLoad.subscribe(this, &AdmobManagerGo::HandleInterstitialFailedToLoad);
  i.OnAdOpening.subscribe(this, &AdmobManagerGo::HandleInterstitialOpened);
  i.OnAdClosed.subscribe(this, &AdmobManagerGo::HandleInterstitialClosed);
  i.OnAdLeavingApplication.subscribe(this, &AdmobManagerGo::HandleInterstitialLeftApplication);
  i.LoadAd(CreateAdRequest());
}

void AdmobManagerGo::RequestRewardBasedVideo() {
  if (!rewardBasedVideo)
    return; // not initialised yet
  rewardBasedVideo->LoadAd(CreateAdRequest(), idRewardedVideo);
}

// The answer is read from the store for each request, so a change counts from the next load on,
// while adverts already requested keep the old one. Stored "0" sends "0"; stored "1" sends "1".
AdRequest AdmobManagerGo::CreateAdRequest() {
  // Only a stored yes ("0") allows personalised adverts. Networks read a missing or empty
  // "npa" as leave to personalise, so no answer yet (the panel left unanswered) sends "1".
  std::string consent = PlayerPrefs::GetString("_gdpr");
  AdRequest request = AdRequest::Builder()
                          .AddKeyword("numbers")
                          .AddExtra("npa", consent == "0" ? "0" : "1")
                          .Build();
  for (const std::string &k : Keywords)
    request.AddKeyword(k);
  return request;
}

// With nothing loaded this call shows no advert and only starts a load for a later call.
// HandleInterstitialClosed() requests no replacement, so refilling is left to this method.
void AdmobManagerGo::ShowInterstitial() {
  if (!interstitial)
    return;
  if (interstitial->IsLoaded())
    interstitial->Show();
  else
    RequestInterstitial();
}

// If no video is ready the call only requests one; it is not shown by itself once loaded.
void AdmobManagerGo::ShowRewardBasedVideo() {
  if (!rewardBasedVideo)
    return;
  if (rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();
  else
    RequestRewardBasedVideo();
}

// AB is set before the show, so that the reward handler finds 1 and pays hints.
void AdmobManagerGo::RewardChallenge() {
  AB = 1;
  ShowRewardBasedVideo();
}

void AdmobManagerGo::RewardPlayfield() {
  ShowRewardBasedVideo();
  AB = 2;
}

void AdmobManagerGo::addHints(int count) { AdsManager::helps += count; }

// Banner -----------------------------------------------------------------------------------

void AdmobManagerGo::HandleAdLoaded() { Debug::Log("HandleAdLoaded event received"); }

void AdmobManagerGo::HandleAdFailedToLoad(const std::string &message) {
  Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManagerGo::HandleAdOpened() { Debug::Log("HandleAdOpened event received"); }
void AdmobManagerGo::HandleAdClosed() { Debug::Log("HandleAdClosed event received"); }

void AdmobManagerGo::HandleAdLeftApplication() {
  Debug::Log("HandleAdLeftApplication event received");
}

// Interstitial -----------------------------------------------------------------------------

void AdmobManagerGo::HandleInterstitialLoaded() {
  Debug::Log("HandleInterstitialLoaded event received");
}

void AdmobManagerGo::HandleInterstitialFailedToLoad(const std::string &message) {
  Debug::Log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdmobManagerGo::HandleInterstitialOpened() {
  Debug::Log("HandleInterstitialOpened event received");
}

void AdmobManagerGo::HandleInterstitialClosed() {
  Debug::Log("HandleInterstitialClosed event received");
}

void AdmobManagerGo::HandleInterstitialLeftApplication() {
  Debug::Log("HandleInterstitialLeftApplication event received");
}

// Rewarded video ---------------------------------------------------------------------------

void AdmobManagerGo::HandleRewardBasedVideoLoaded() {
  Debug::Log("HandleRewardBasedVideoLoaded event received");
  // A successful load ends the run of failures: the wait returns to its first value and a pending
  // retry is dropped.
  retryDelay_ = kFirstRetry;
  retryAt_ = -1;
}

void AdmobManagerGo::HandleRewardBasedVideoFailedToLoad(const std::string &message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  // Not at once: with no network that would ask again every frame for ever. One try is
  // due at a time; each that fails waits twice as long as the last.
  if (retryAt_ >= 0)
    return;
  // The present wait is used before it is doubled, so failures in a row wait kFirstRetry, then
  // twice that, then four times, up to kMaxRetry.
  retryAt_ = Time::unscaledTime() + retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2, kMaxRetry);
}

void AdmobManagerGo::HandleRewardBasedVideoOpened() {
  Debug::Log("HandleRewardBasedVideoOpened event received");
  Time::timeScale = 0;
}

void AdmobManagerGo::HandleRewardBasedVideoStarted() {
  Debug::Log("HandleRewardBasedVideoStarted event received");
}

void AdmobManagerGo::HandleRewardBasedVideoRewarded(const Reward &reward) {
  // Clamped before the cast, because converting a double outside the range of int is undefined.
  // The fraction is dropped towards zero: an amount of 2.9 gives 2, which pays 6 hints when AB is
  // 1.
  int n = static_cast<int>(std::trunc(std::clamp(reward.Amount, -1e6, 1e6)));
  if (AB == 1) {
    addHints(3 * n);
  } else if (AB == 2) {
    // Counter and state are set before SwitchState(), so it runs with the new values; they are
    // changed even if no SystemManager is found.
    SystemManager::counter += n;
    SystemManager::myState = SystemState::Skip;
    if (auto *sm = FindObjectOfType<SystemManager>())
      sm->SwitchState();
  }
  Time::timeScale = 1;
  RequestRewardBasedVideo();
}

// Does not depend on a reward having been paid, so a video closed early also restarts time and
// requests the next one.
void AdmobManagerGo::HandleRewardBasedVideoClosed() {
  Time::timeScale = 1;
  RequestRewardBasedVideo();
}

void AdmobManagerGo::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace plv
