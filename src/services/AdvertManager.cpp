/*
 * Runs three kinds of advert, each with its own cycle of request, event and show. StartAdverts()
 * must come first, as it obtains the shared video object, subscribes to its events and makes the
 * first requests. A rewarded video holds game time from opening to closing, and rewardTarget
 * decides whether its reward becomes hints or skipped levels. Failed video loads are repeated from
 * Update() with growing waits, while a failed interstitial is requested again only when something
 * next asks for one.
 */
#include "services/AdvertManager.hpp"
#include "state/GameState.hpp"
#include "state/PhaseSwitch.hpp"

#include <algorithm>
#include <cmath>

namespace plv {

AdvertManager::AdvertManager() {
  expose("StartAdverts", &AdvertManager::StartAdverts);
  expose("RequestBanner", &AdvertManager::RequestBanner);
  expose("RequestInterstitial", &AdvertManager::RequestInterstitial);
  expose("RequestRewardBasedVideo", &AdvertManager::RequestRewardBasedVideo);
  expose("ShowInterstitial", &AdvertManager::ShowInterstitial);
  expose("ShowRewardBasedVideo", &AdvertManager::ShowRewardBasedVideo);
  expose("RewardChallenge", &AdvertManager::RewardChallenge);
  expose("RewardSkipLevel", &AdvertManager::RewardSkipLevel);
}

// Keeps one manager per process: a copy that wakes while another instance lives destroys its own
// game object, and the early return leaves the shared reference untouched.
void AdvertManager::Awake() {
  if (AdvertManager *first = instance.get(); first && first != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void AdvertManager::Update() {
  // Unscaled time is compared because it runs on while game time is stopped, so a retry is not
  // held up by a pause.
  if (retryAt_ >= 0 && Time::unscaledTime() >= retryAt_) {
    // Reset first, because the failure handler ignores a failure while a retry is still marked as
    // due.
    retryAt_ = -1;
    RequestRewardBasedVideo();
  }
}

void AdvertManager::StartAdverts() {
  AdSdk::SetiOSAppPauseOnBackground(true);
  AdSdk::Initialize(appId);
  // Fetched before the requests at the end, since RequestRewardBasedVideo() does nothing while
  // this is null.
  rewardedVideo = RewardedVideo::Instance();
  // Once only: the panel can go away more than once in a process, and a second set of
  // handlers would pay every reward twice.
  if (!subscribed_) {
    subscribed_ = true;
    RewardedVideo &v = *rewardedVideo;
    v.OnAdLoaded.subscribe(this, &AdvertManager::HandleRewardBasedVideoLoaded);
    v.OnAdFailedToLoad.subscribe(this, &AdvertManager::HandleRewardBasedVideoFailedToLoad);
    v.OnAdOpening.subscribe(this, &AdvertManager::HandleRewardBasedVideoOpened);
    v.OnAdStarted.subscribe(this, &AdvertManager::HandleRewardBasedVideoStarted);
    v.OnAdRewarded.subscribe(this, &AdvertManager::HandleRewardBasedVideoRewarded);
    v.OnAdClosed.subscribe(this, &AdvertManager::HandleRewardBasedVideoClosed);
    v.OnAdLeavingApplication.subscribe(this, &AdvertManager::HandleRewardBasedVideoLeftApplication);
  }
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

// Replaces the banner instead of reloading it. Handlers belong to the banner object, so each new
// one needs its own set, and they are in place before LoadAd() can report anything.
void AdvertManager::RequestBanner() {
  if (banner)
    banner->Destroy();
  banner = std::make_shared<BannerAd>(bannerId, AdSize::FullWidthAdaptive(), AdPosition::Bottom);
  BannerAd &b = *banner;
  b.OnAdLoaded.subscribe(this, &AdvertManager::HandleAdLoaded);
  b.OnAdFailedToLoad.subscribe(this, &AdvertManager::HandleAdFailedToLoad);
  b.OnAdOpening.subscribe(this, &AdvertManager::HandleAdOpened);
  b.OnAdClosed.subscribe(this, &AdvertManager::HandleAdClosed);
  b.OnAdLeavingApplication.subscribe(this, &AdvertManager::HandleAdLeftApplication);
  b.LoadAd(CreateAdRequest());
}

// Destroys the previous interstitial even if it is still loading or was never shown.
void AdvertManager::RequestInterstitial() {
  if (interstitial)
    interstitial->Destroy();
  interstitial = std::make_shared<InterstitialAd>(interstitialId);
  InterstitialAd &i = *interstitial;
  i.OnAdLoaded.subscribe(this, &AdvertManager::HandleInterstitialLoaded);
  i.OnAdFailedToLoad.subscribe(this, &AdvertManager::HandleInterstitialFailedToLoad);
  i.OnAdOpening.subscribe(this, &AdvertManager::HandleInterstitialOpened);
  i.OnAdClosed.subscribe(this, &AdvertManager::HandleInterstitialClosed);
  i.OnAdLeavingApplication.subscribe(this, &AdvertManager::HandleInterstitialLeftApplication);
  i.LoadAd(CreateAdRequest());
}

void AdvertManager::RequestRewardBasedVideo() {
  if (!rewardedVideo)
    return; // not initialised yet
  rewardedVideo->LoadAd(CreateAdRequest(), rewardedVideoId);
}

// Consent is looked up on each call and not kept in a field, so an answer changed in the settings
// reaches the next request without a restart.
AdRequest AdvertManager::CreateAdRequest() {
  // Only a stored yes ("0") allows personalised adverts. Networks read a missing or empty
  // "npa" as leave to personalise, so no answer yet (the panel left unanswered) sends "1".
  std::string consent = PlayerPrefs::GetString("_gdpr");
  AdRequest request = AdRequest::Builder()
                          .AddKeyword("numbers")
                          .AddExtra("npa", consent == "0" ? "0" : "1")
                          .Build();
  for (const std::string &k : keywords)
    request.AddKeyword(k);
  return request;
}

// Never waits for an advert: if none is loaded it starts a load and returns, and a later call can
// show the result.
void AdvertManager::ShowInterstitial() {
  if (!interstitial)
    return;
  if (interstitial->IsLoaded())
    interstitial->Show();
  else
    RequestInterstitial();
}

// A video requested here is not shown when it arrives; the player has to ask again.
void AdvertManager::ShowRewardBasedVideo() {
  if (!rewardedVideo)
    return;
  if (rewardedVideo->IsLoaded())
    rewardedVideo->Show();
  else
    RequestRewardBasedVideo();
}

// The target is chosen before the video is shown, so that its reward is paid as hints whatever the
// previous target was.
void AdvertManager::RewardChallenge() {
  rewardTarget = kRewardHints;
  ShowRewardBasedVideo();
}

void AdvertManager::RewardSkipLevel() {
  ShowRewardBasedVideo();
  rewardTarget = kRewardSkipLevel;
}

void AdvertManager::addHints(int count) { GameState::current().addHints(count); }

// Banner -----------------------------------------------------------------------------------

void AdvertManager::HandleAdLoaded() { Debug::Log("HandleAdLoaded event received"); }

void AdvertManager::HandleAdFailedToLoad(const std::string &message) {
  Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdvertManager::HandleAdOpened() { Debug::Log("HandleAdOpened event received"); }
void AdvertManager::HandleAdClosed() { Debug::Log("HandleAdClosed event received"); }

void AdvertManager::HandleAdLeftApplication() {
  Debug::Log("HandleAdLeftApplication event received");
}

// Interstitial -----------------------------------------------------------------------------

void AdvertManager::HandleInterstitialLoaded() {
  Debug::Log("HandleInterstitialLoaded event received");
}

void AdvertManager::HandleInterstitialFailedToLoad(const std::string &message) {
  Debug::Log("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdvertManager::HandleInterstitialOpened() {
  Debug::Log("HandleInterstitialOpened event received");
}

void AdvertManager::HandleInterstitialClosed() {
  Debug::Log("HandleInterstitialClosed event received");
}

void AdvertManager::HandleInterstitialLeftApplication() {
  Debug::Log("HandleInterstitialLeftApplication event received");
}

// Rewarded video ---------------------------------------------------------------------------

void AdvertManager::HandleRewardBasedVideoLoaded() {
  Debug::Log("HandleRewardBasedVideoLoaded event received");
  // Success puts the wait back to kFirstRetry and cancels a retry that is still due, which would
  // only load again.
  retryDelay_ = kFirstRetry;
  retryAt_ = -1;
}

void AdvertManager::HandleRewardBasedVideoFailedToLoad(const std::string &message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  // Not at once: with no network that would ask again every frame for ever. One try is
  // due at a time; each that fails waits twice as long as the last.
  if (retryAt_ >= 0)
    return;
  // Uses the wait, then doubles it: failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds,
  // as 64 is cut to kMaxRetry. A failure at time 10 with a wait of 4 is retried at 14.
  retryAt_ = Time::unscaledTime() + retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2, kMaxRetry);
}

void AdvertManager::HandleRewardBasedVideoOpened() {
  Debug::Log("HandleRewardBasedVideoOpened event received");
  // Released under the same "video" key in HandleRewardBasedVideoClosed(); the two keys must match
  // or game time would stay stopped.
  Time::hold("video", true);
}

void AdvertManager::HandleRewardBasedVideoStarted() {
  Debug::Log("HandleRewardBasedVideoStarted event received");
}

void AdvertManager::HandleRewardBasedVideoRewarded(const Reward &reward) {
  // The clamp keeps the value within the range of int, and 3 * 1,000,000 still fits. Truncation
  // gives 1 for an amount of 1.8, so it pays 3 hints or moves on 1 level.
  int n = static_cast<int>(std::trunc(std::clamp(reward.Amount, -1e6, 1e6)));
  if (rewardTarget == kRewardHints) {
    addHints(3 * n);
  } else if (rewardTarget == kRewardSkipLevel) {
    // Level and phase are changed before SwitchState(), so it runs with both in place; without a
    // PhaseSwitch in the scene they are still stored.
    GameState::current().levelIndex += n;
    GameState::current().phase = LevelPhase::SkipLevel;
    if (auto *phases = FindObjectOfType<PhaseSwitch>())
      phases->SwitchState();
  }
  // The video is still on screen: game time stays stopped until it is closed.
  RequestRewardBasedVideo();
}

// Ends the hold whether or not a reward was paid, then requests the next video.
void AdvertManager::HandleRewardBasedVideoClosed() {
  Time::hold("video", false);
  RequestRewardBasedVideo();
}

void AdvertManager::HandleRewardBasedVideoLeftApplication() {
  Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace plv
