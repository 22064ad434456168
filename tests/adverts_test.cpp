// Adverts: the simulated network behind the SDK, and the advertising manager over it.
#include "app/AutoPlayer.hpp"
#include "challenge/ChallengeHints.hpp"
#include "levelflow/LevelFlow.hpp"
#include "services/AdvertManager.hpp"
#include "standins/AdsNetwork.hpp"
#include "standins/AdsOverlay.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace plv;

namespace {

// A driver with a quick, reliable network: loads take 0.25 s, videos 1 s.
struct AdsGame : Driver {
  AdsGame() {
    AdsNetworkConfig &c = AdsNetwork::config();
    c.loadSeconds = 0.25f;
    c.failureRate = 0;
    c.videoSeconds = 1;
  }
  AdvertManager *ads() { return AdvertManager::Instance(); }
  // The scene with its manager started, every first advert loaded.
  void started(const char *scene) {
    load(scene);
    step();
    ads()->StartAdverts();
    seconds(0.5f);
  }
  // Trace events that start with `prefix`.
  std::vector<std::string> lines(const std::string &prefix) const {
    std::vector<std::string> out;
    for (auto &e : events())
      if (e.rfind(prefix, 0) == 0)
        out.push_back(e);
    return out;
  }
  int count(const std::string &prefix) const { return static_cast<int>(lines(prefix).size()); }
  // Shows the rewarded video, lets it run `watch` seconds of real time, then closes it.
  void watchVideo(float watch) {
    ads()->ShowRewardBasedVideo();
    step();
    seconds(watch);
    tap("CloseAdButton");
    step();
  }
};

// Only the network's own units, no manager: what the SDK promises.
struct Network : ::testing::Test {
  Driver game;
  void SetUp() override {
    AdsNetwork::config().loadSeconds = 0.5f;
    AdSdk::Initialize("app");
  }
};

TEST_F(Network, EventsWaitForTheFrameAndLoadsTakeTheirTime) {
  auto banner = std::make_shared<BannerAd>("unit", AdSize::FullWidthAdaptive(), AdPosition::Bottom);
  int loaded = 0;
  banner->OnAdLoaded.subscribe(nullptr, [&] { ++loaded; });
  banner->LoadAd(AdRequest::Builder().AddKeyword("numbers").AddExtra("npa", "1").Build());
  EXPECT_EQ(game.events().back(), "ad banner request keywords=numbers npa=1");
  EXPECT_FALSE(banner->IsLoaded());
  game.seconds(0.45f);
  EXPECT_EQ(loaded, 0);
  game.seconds(0.1f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_EQ(game.events().back(), "ad banner loaded");
}

TEST_F(Network, LoadsFailAtTheConfiguredRateWithTheSameDrawsForTheSameSeed) {
  auto run = [&](uint64_t seed) {
    AdsNetwork::seed(seed);
    AdsNetwork::config().failureRate = 0.3f;
    AdsNetwork::config().loadSeconds = 0;
    auto ad = std::make_shared<InterstitialAd>("unit");
    std::string outcomes;
    ad->OnAdLoaded.subscribe(nullptr, [&] { outcomes += 'L'; });
    ad->OnAdFailedToLoad.subscribe(nullptr, [&](const std::string &why) {
      EXPECT_FALSE(why.empty());
      outcomes += 'F';
    });
    for (int i = 0; i < 200; ++i) {
      ad->LoadAd({});
      game.step();
    }
    return outcomes;
  };
  std::string a = run(7), b = run(7);
  EXPECT_EQ(a, b);
  ASSERT_EQ(a.size(), 200u);
  int failures = static_cast<int>(std::count(a.begin(), a.end(), 'F'));
  EXPECT_GT(failures, 35);
  EXPECT_LT(failures, 85);
}

TEST_F(Network, AMissingUnitIdOrSdkFailsWithAMessage) {
  struct Case {
    bool init;
    const char *unit, *message;
  };
  for (auto c : {Case{true, "", "Invalid ad unit id"},
                 Case{false, "unit", "The advertising SDK is not initialised"}}) {
    AdsNetwork::reset();
    AdsNetwork::config().loadSeconds = 0;
    if (c.init)
      AdSdk::Initialize("app");
    auto ad = std::make_shared<InterstitialAd>(c.unit);
    std::string why;
    ad->OnAdFailedToLoad.subscribe(nullptr, [&](const std::string &m) { why = m; });
    ad->LoadAd({});
    game.step();
    EXPECT_EQ(why, c.message);
    EXPECT_EQ(game.events().back(), std::string("ad interstitial failed ") + c.message);
  }
}

TEST_F(Network, ABannerStripStaysAtTheBottomAboveTheGameAcrossSceneLoads) {
  game.load("Levels");
  auto banner = std::make_shared<BannerAd>("unit", AdSize::FullWidthAdaptive(), AdPosition::Bottom);
  banner->LoadAd({});
  game.seconds(0.6f);
  ASSERT_TRUE(game.shown("AdBannerStrip"));
  Rect r = game.object("AdBannerStrip")->GetComponent<RectTransform>()->worldRect();
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, Canvas::kReferenceWidth);
  EXPECT_GT(r.h, 90);
  EXPECT_GT(game.object("AdBanner")->GetComponent<Canvas>()->sortingOrder, 100);
  SceneManager::LoadScene("PlayField");
  game.step(2);
  EXPECT_TRUE(game.shown("AdBannerStrip"));
  banner->Destroy();
  game.step(2);
  EXPECT_FALSE(game.shown("AdBanner"));
}

TEST_F(Network, AnInterstitialCanBeClosedAfterTwoSecondsOfRealTime) {
  auto ad = std::make_shared<InterstitialAd>("unit");
  std::vector<std::string> seen;
  ad->OnAdOpening.subscribe(nullptr, [&] { seen.push_back("opened"); });
  ad->OnAdClosed.subscribe(nullptr, [&] { seen.push_back("closed"); });
  ad->LoadAd({});
  game.seconds(0.6f);
  ad->Show();
  EXPECT_TRUE(seen.empty()) << "not inside the call";
  Time::timeScale = 0; // the game behind may well be frozen
  game.seconds(1.9f);
  EXPECT_FALSE(game.shown("CloseAdButton"));
  EXPECT_TRUE(game.shown("AdCloseTimer"));
  game.seconds(0.2f);
  ASSERT_TRUE(game.shown("CloseAdButton"));
  EXPECT_FALSE(ad->IsLoaded()) << "one load, one show";
  game.tap("CloseAdButton");
  game.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_FALSE(game.shown("InterstitialAd"));
}

TEST_F(Network, AnAdvertOverTheBoardTakesTheTapsMeantForTheTiles) {
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  game.stepUntil([&] { return !game.tagged("Player").empty() && game.object("1"); });
  game.step(60);
  auto ad = std::make_shared<InterstitialAd>("unit");
  ad->LoadAd({});
  game.seconds(0.6f);
  ad->Show();
  game.step();
  game.tap("1");
  auto ev = game.events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "tap 1"), 0);
}

TEST_F(Network, AVideoPaysOnlyWhenWatchedToTheEnd) {
  AdsNetwork::config().videoSeconds = 3;
  AdsNetwork::config().rewardType = "coins";
  AdsNetwork::config().rewardAmount = 2.5;
  for (float watch : {2.5f, 3.2f}) {
    auto video = RewardedVideo::Instance();
    std::vector<Reward> paid;
    std::string order;
    video->OnAdOpening.subscribe(nullptr, [&] { order += 'O'; });
    video->OnAdStarted.subscribe(nullptr, [&] { order += 'S'; });
    video->OnAdRewarded.subscribe(nullptr, [&](const Reward &r) {
      paid.push_back(r);
      order += 'R';
    });
    video->OnAdClosed.subscribe(nullptr, [&] { order += 'C'; });
    video->LoadAd({}, "unit");
    game.seconds(0.6f);
    video->Show();
    game.seconds(watch);
    EXPECT_TRUE(game.shown("CloseAdButton")) << "a video can always be closed";
    EXPECT_EQ(game.shown("RewardEarned"), watch > 3);
    game.tap("CloseAdButton");
    game.step();
    if (watch > 3) {
      ASSERT_EQ(paid.size(), 1u);
      EXPECT_EQ(paid[0].Type, "coins");
      EXPECT_EQ(paid[0].Amount, 2.5);
      EXPECT_EQ(order, "OSRC");
      auto ev = game.events();
      EXPECT_NE(std::find(ev.begin(), ev.end(), "ad rewarded rewarded coins 2.5"), ev.end());
    } else {
      EXPECT_TRUE(paid.empty());
      EXPECT_EQ(order, "OSC");
    }
    AdsNetwork::reset();
    AdsNetwork::config().videoSeconds = 3;
    AdsNetwork::config().rewardType = "coins";
    AdsNetwork::config().rewardAmount = 2.5;
    AdsNetwork::config().loadSeconds = 0.5f;
    AdSdk::Initialize("app");
  }
}

TEST_F(Network, AHandlerWhoseBehaviourIsGoneIsSkipped) {
  World::get().beginBuild();
  GameObject *o = World::get().create("Listener");
  auto *b = o->AddComponent<Behaviour>();
  World::get().endBuild();
  auto ad = std::make_shared<InterstitialAd>("unit");
  int heard = 0;
  ad->OnAdLoaded.subscribe(b, [&] { ++heard; });
  Destroy(o);
  ad->LoadAd({});
  game.seconds(0.6f);
  EXPECT_EQ(heard, 0);
}

// The manager -----------------------------------------------------------------------------

TEST(AdvertisingManager, DoesNothingBeforeStartAdverts) {
  AdsGame game;
  game.load("Levels");
  game.step();
  game.ads()->ShowInterstitial();
  game.ads()->ShowRewardBasedVideo();
  game.ads()->RequestRewardBasedVideo();
  game.ads()->RewardSkipLevel();
  game.seconds(1);
  EXPECT_EQ(game.count("ad "), 0);
  EXPECT_FALSE(AdSdk::initialized());
  EXPECT_FALSE(game.shown("InterstitialAd"));
  EXPECT_FALSE(game.shown("RewardedAd"));
  EXPECT_EQ(game.ads()->rewardTarget, 2);
}

TEST(AdvertisingManager, StartAdvertsRequestsTheThreeAdvertsWithTheKeywords) {
  AdsGame game;
  game.load("Levels");
  game.step();
  game.ads()->keywords = {"puzzle", "numbers", "flags"};
  game.ads()->StartAdverts();
  EXPECT_TRUE(AdSdk::initialized());
  EXPECT_TRUE(AdSdk::pausesOnBackground());
  EXPECT_EQ(AdSdk::appId(), game.ads()->appId);
  EXPECT_EQ(game.lines("ad "),
            (std::vector<std::string>{"ad banner request keywords=numbers,puzzle,flags npa=1",
                                      "ad interstitial request keywords=numbers,puzzle,flags npa=1",
                                      "ad rewarded request keywords=numbers,puzzle,flags npa=1"}));
  game.seconds(0.5f);
  EXPECT_TRUE(game.shown("AdBannerStrip"));
  EXPECT_EQ(game.logged("HandleAdLoaded event received"), 1);
  EXPECT_EQ(game.logged("HandleInterstitialLoaded event received"), 1);
  EXPECT_EQ(game.logged("HandleRewardBasedVideoLoaded event received"), 1);
}

TEST(AdvertisingManager, ASecondManagerStepsAsideForTheFirst) {
  AdsGame game;
  game.load("PlayField");
  game.step();
  AdvertManager *first = game.ads();
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("Levels");
  game.step(2);
  EXPECT_EQ(game.ads(), first);
  auto all = FindObjectsOfType<AdvertManager>();
  EXPECT_EQ(all.size(), 1u);
  int named = 0;
  for (auto &o : World::get().objects())
    named += o->name == "AdvertManager";
  EXPECT_EQ(named, 1) << "the newcomer's object is gone";
}

TEST(AdvertisingManager, TheInterstitialShowsAtMostEverySecondGameOverAfterTheFirst) {
  AdsGame game;
  game.started("Levels");
  std::vector<bool> shown;
  for (int over = 0; over < 5; ++over) {
    game.ads()->ShowInterstitial();
    game.step();
    shown.push_back(game.shown("InterstitialAd"));
    if (shown.back()) {
      game.seconds(2.1f);
      game.tap("CloseAdButton");
    }
    game.seconds(1);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(game.logged("HandleInterstitialOpened event received"), 3);
  EXPECT_EQ(game.logged("HandleInterstitialClosed event received"), 3);
}

TEST(AdvertisingManager, AGameOverOfALevelShowsTheInterstitial) {
  AdsGame game;
  game.started("Levels");
  GameState::current().phase = LevelPhase::GameOver;
  game.find<LevelFlow>()->SwitchState();
  game.seconds(1.1f);
  EXPECT_TRUE(game.shown("GameOver"));
  EXPECT_TRUE(game.shown("InterstitialAd"));
}

TEST(AdvertisingManager, TheBuiltInPlayerClosesAnInterstitialAsSoonAsItMay) {
  AdsGame game;
  game.started("Levels");
  game.ads()->ShowInterstitial();
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("InterstitialAd"); }));
  double openedAt = Time::unscaledTime();
  AutoPlayer player;
  for (int i = 0; i < 600 && game.shown("InterstitialAd"); ++i) {
    player.step();
    game.step();
  }
  double after = Time::unscaledTime() - openedAt;
  EXPECT_FALSE(game.shown("InterstitialAd"));
  EXPECT_GE(after, 2.0);
  EXPECT_LT(after, 2.8);
  EXPECT_EQ(game.lines("press "), (std::vector<std::string>{"press CloseAdButton"}));
}

TEST(AdvertisingManager, TimeStandsStillWhileAVideoIsOpen) {
  for (float watch : {1.2f, 0.4f}) { // to the end, then closed early
    AdsGame game;
    game.started("Levels");
    game.ads()->ShowRewardBasedVideo();
    game.step(2);
    EXPECT_EQ(Time::timeScale, 0);
    game.seconds(watch - 2 / 60.0f);
    EXPECT_EQ(Time::timeScale, 0) << "reward or not, time waits for the video to close";
    game.tap("CloseAdButton");
    game.step();
    EXPECT_EQ(Time::timeScale, 1);
  }
}

TEST(AdvertisingManager, AFinishedVideoAsksForTheNextOneTwice) {
  AdsGame game;
  game.started("Levels");
  int before = game.count("ad rewarded request");
  game.watchVideo(1.2f);
  EXPECT_EQ(game.count("ad rewarded request") - before, 2);
  game.seconds(0.5f);
  EXPECT_TRUE(game.ads()->rewardedVideo->IsLoaded());
}

TEST(AdvertisingManager, ARewardFollowsTheRouteChosenLast) {
  struct Case {
    int route; // 0: none chosen, 1: the challenge's video button, 2: the skip-level button
    double amount;
    int hints, levelsSkipped;
  };
  for (auto c : {Case{0, 1, 0, 0}, Case{1, 1, 3, 0}, Case{1, 2.7, 6, 0}, Case{2, 1, 0, 1},
                 Case{2, 2.7, 0, 2}}) {
    AdsGame game;
    AdsNetwork::config().rewardAmount = c.amount;
    game.prefs().setInt("level", 4);
    game.started(c.route == 1 ? "Challenge" : "Levels");
    int hints = GameState::current().hintsLeft, level = GameState::current().levelIndex;
    if (c.route == 1) {
      game.tap("VideoButton");
    } else if (c.route == 2) {
      game.find<LevelFlow>()->ShowSkipOffer();
      game.step();
      game.tap("WatchButton");
    } else {
      game.ads()->ShowRewardBasedVideo();
    }
    game.step();
    EXPECT_TRUE(game.shown("RewardedAd")) << c.route << " " << c.amount;
    game.seconds(1.2f);
    EXPECT_EQ(game.ads()->rewardTarget, c.route);
    EXPECT_EQ(GameState::current().hintsLeft - hints, c.hints) << c.route << " " << c.amount;
    EXPECT_EQ(GameState::current().levelIndex - level, c.levelsSkipped)
        << c.route << " " << c.amount;
    EXPECT_EQ(game.count("state Skip"), c.route == 2 ? 1 : 0);
    if (c.route == 2) {
      EXPECT_EQ(level, 4);
      EXPECT_EQ(game.prefs().getInt("level"), level + c.levelsSkipped);
      EXPECT_FALSE(game.shown("skipLevel"));
    }
    EXPECT_EQ(game.count("ad rewarded request"), 2) << "the first load and the next one";
    EXPECT_EQ(Time::timeScale, 0) << "until the video is closed";
    game.tap("CloseAdButton");
    game.step();
    EXPECT_EQ(Time::timeScale, 1);
  }
}

TEST(AdvertisingManager, TheSkipRouteIsNeverReset) {
  AdsGame game;
  game.started("Levels");
  game.ads()->rewardedVideo->LoadAd({}, "unit"); // busy: the button finds none loaded
  game.ads()->RewardSkipLevel();
  EXPECT_EQ(game.ads()->rewardTarget, 2);
  game.seconds(0.5f);
  for (int video = 1; video <= 2; ++video) {
    game.watchVideo(1.2f);
    game.seconds(0.5f);
    EXPECT_EQ(GameState::current().levelIndex, video);
  }
  EXPECT_EQ(game.ads()->rewardTarget, 2);
}

TEST(AdvertisingManager, FailedVideoLoadsAreRetriedLaterAndLaterUpToAMinute) {
  AdsGame game;
  AdsNetwork::config().failureRate = 1;
  AdsNetwork::config().loadSeconds = 0;
  game.started("Levels");
  std::vector<long long> at; // frames of the rewarded requests
  auto requests = [&] {
    at.clear();
    for (auto &l : game.trace())
      if (l.find(" ad rewarded request ") != std::string::npos)
        at.push_back(std::atoll(l.c_str() + 6));
  };
  game.seconds(200);
  requests();
  ASSERT_GE(at.size(), 9u);
  std::vector<int> gaps;
  for (size_t i = 1; i < 9; ++i)
    gaps.push_back(static_cast<int>(std::lround((at[i] - at[i - 1]) / 60.0)));
  EXPECT_EQ(gaps, (std::vector<int>{1, 2, 4, 8, 16, 32, 60, 60}));

  // A load that works resets the delay.
  AdsNetwork::config().failureRate = 0;
  game.seconds(61);
  EXPECT_TRUE(game.ads()->rewardedVideo->IsLoaded());
  EXPECT_EQ(game.ads()->retryDelay(), AdvertManager::kFirstRetry);
  AdsNetwork::config().failureRate = 1;
  game.watchVideo(1.2f); // two requests, both fail
  size_t before = game.count("ad rewarded request");
  game.seconds(1.1f);
  EXPECT_EQ(game.count("ad rewarded request"), before + 1);
}

} // namespace
