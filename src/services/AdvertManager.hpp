// AdvertManager: the one advertising manager of the process. Kept across scene loads, it
// does nothing until the consent panel calls StartAdverts(); then it keeps a banner at the
// bottom of the screen, an interstitial for the game-over screens, and rewarded videos whose
// reward goes to the challenge hints or skips a level of the main scene.
#pragma once

#include "platform/Engine.hpp"
#include "standins/Ads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace plv {

class AdvertManager : public Behaviour {
public:
  AdvertManager();

  std::shared_ptr<BannerAd> banner;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedVideo> rewardedVideo;
  std::string appId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedVideoId;
  std::vector<std::string> keywords;
  // Where the next reward goes (never reset): nowhere yet, the hints or a skipped level.
  static constexpr int kRewardNowhere = 0, kRewardHints = 1, kRewardSkipLevel = 2;
  int rewardTarget = kRewardNowhere;

  static AdvertManager *Instance() { return instance.get(); }
  static void resetShared() { instance = {}; }

  void StartAdverts();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void RewardChallenge();
  void RewardSkipLevel();

  // The SDK's events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string &message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string &message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string &message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const Reward &reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // A failed rewarded load is tried again after this long (doubling up to kMaxRetry).
  float retryDelay() const { return retryDelay_; }
  static constexpr float kFirstRetry = 1;
  static constexpr float kMaxRetry = 60;

private:
  void Awake() override;
  void Update() override;
  AdRequest CreateAdRequest();
  void addHints(int count); // the challenge's hint count

  static inline Ref<AdvertManager> instance;
  bool subscribed_ = false;
  float retryDelay_ = kFirstRetry;
  double retryAt_ = -1; // unscaled time of the next try, -1: none due
};

} // namespace plv
