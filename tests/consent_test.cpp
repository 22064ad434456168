// The consent panel of the home scene, and the outside links.
#include "levelflow/LevelFlow.hpp"
#include "scenes/Content.hpp"
#include "services/AdvertManager.hpp"
#include "services/OutsideLinks.hpp"
#include "standins/AdsNetwork.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include "GameProcess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace plv;

namespace {

struct Home : Driver {
  Home() { AdsNetwork::config().failureRate = 0; }
  std::vector<std::string> adLines() const {
    std::vector<std::string> out;
    for (auto &e : events())
      if (e.rfind("ad ", 0) == 0)
        out.push_back(e);
    return out;
  }
  // Index of the first event equal to `e` (or starting with it), -1 when absent.
  int first(const std::string &e) const {
    auto ev = events();
    for (size_t i = 0; i < ev.size(); ++i)
      if (ev[i].rfind(e, 0) == 0)
        return static_cast<int>(i);
    return -1;
  }
  static bool allNpa(const std::vector<std::string> &lines, const std::string &value) {
    for (auto &l : lines)
      if (l.find(" request ") != std::string::npos &&
          l.substr(l.size() - 5 - value.size()) != " npa=" + value)
        return false;
    return true;
  }
};

TEST(Consent, TheFirstStartAsksAndRequestsNoAdvertMeanwhile) {
  Home game;
  game.load("PlayField");
  game.seconds(5);
  EXPECT_TRUE(game.shown("ConsentPanel"));
  EXPECT_TRUE(game.adLines().empty());
  EXPECT_FALSE(AdSdk::initialized());
}

TEST(Consent, TheAnswerIsStoredAndCarriedByEveryRequest) {
  struct Case {
    const char *button, *consent;
  };
  for (auto c : {Case{"GdprYes", "0"}, Case{"GdprNo", "1"}}) {
    Home game;
    game.load("PlayField");
    game.seconds(0.5f);
    ASSERT_TRUE(game.tap(c.button));
    game.seconds(3);
    EXPECT_EQ(game.prefs().getString("_gdpr"), c.consent);
    EXPECT_EQ(game.prefs().getInt("seen"), 1);
    EXPECT_EQ(GameState::current().consent, c.consent);
    EXPECT_FALSE(game.shown("ConsentPanel"));
    auto ads = game.adLines();
    ASSERT_GE(ads.size(), 3u) << c.button;
    EXPECT_TRUE(Home::allNpa(ads, c.consent)) << c.button;
    EXPECT_LT(game.first(std::string("save _gdpr=") + c.consent), game.first("ad banner request"));
    EXPECT_LT(game.first("save seen=1"), game.first("ad banner request"));
    EXPECT_TRUE(game.shown("AdBannerStrip"));
  }
}

TEST(Consent, LeavingTheSceneUnansweredStartsNonPersonalisedAdverts) {
  Home game;
  game.load("PlayField");
  game.seconds(0.5f);
  SceneManager::LoadScene("Levels");
  game.step(2);
  auto ads = game.adLines();
  ASSERT_EQ(ads.size(), 3u);
  // Nothing was answered, and networks take an empty value as a yes: ask for "1".
  EXPECT_TRUE(Home::allNpa(ads, "1"));
  EXPECT_FALSE(game.prefs().getString("_gdpr").has_value());
  EXPECT_FALSE(game.prefs().getInt("seen").has_value());
}

TEST(Consent, AnAnsweredPanelGoesUnseenAndStartsTheAdvertsAtTheEndOfTheFirstFrame) {
  struct Case {
    int seen;
    bool asks;
  };
  for (auto c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
    Home game;
    game.prefs().setInt("seen", c.seen);
    game.prefs().setString("_gdpr", "0");
    game.load("PlayField");
    EXPECT_EQ(game.shown("ConsentPanel"), c.asks) << c.seen;
    game.step();
    EXPECT_EQ(game.shown("ConsentPanel"), c.asks) << c.seen;
    auto ads = game.adLines();
    if (c.asks) {
      EXPECT_TRUE(ads.empty());
    } else {
      ASSERT_EQ(ads.size(), 3u);
      EXPECT_TRUE(Home::allNpa(ads, "0"));
      EXPECT_EQ(game.trace()[game.first("ad banner request")].rfind("frame 1 ", 0), 0u);
    }
  }
}

TEST(Consent, LearnMoreOpensThePrivacyPolicyAndLeavesThePanelOpen) {
  Home game;
  game.load("PlayField");
  game.step();
  ASSERT_TRUE(game.tap("GdprLearnMore"));
  ASSERT_EQ(Application::openedUrls().size(), 1u);
  EXPECT_EQ(Application::openedUrls()[0], Content::get().text("privacyPolicyUrl"));
  game.seconds(1);
  EXPECT_TRUE(game.shown("ConsentPanel"));
  EXPECT_FALSE(game.prefs().getInt("seen").has_value());
  EXPECT_TRUE(game.adLines().empty());
}

TEST(Consent, EachPanelThatGoesRestartsTheAdvertsButEveryEventIsHeardOnce) {
  Home game;
  game.load("PlayField");
  game.step();
  game.tap("GdprNo");
  game.seconds(2);
  for (const char *scene : {"Levels", "PlayField", "Levels", "PlayField"}) {
    SceneManager::LoadScene(scene);
    game.seconds(2);
  }
  int loaded = 0;
  for (auto &e : game.events())
    loaded += e == "ad rewarded loaded";
  EXPECT_GE(loaded, 3);
  EXPECT_EQ(game.logged("HandleRewardBasedVideoLoaded event received"), loaded);
  EXPECT_EQ(FindObjectsOfType<AdvertManager>().size(), 1u);
}

TEST(Consent, TheBuiltInPlayerRefusesAndNoRequestEverAsksToPersonalise) {
  std::string data = Driver().dataDir() + "-run";
  std::string cmd = std::string(PLV_GAME_EXE) +
                    " --headless --autoplay --trace --frames 20000 --seed 5 --data-dir " + data +
                    " 2>/dev/null";
  GameOutput run = RunCommand(cmd);
  std::vector<std::string> events;
  for (const std::string &line : run.lines())
    events.push_back(line.substr(line.find(' ', 6) + 1));
  EXPECT_EQ(run.exitCode, 0);
  std::filesystem::remove_all(data);
  auto at = [&](const std::string &e) {
    return std::find(events.begin(), events.end(), e) - events.begin();
  };
  auto banner =
      std::find_if(events.begin(), events.end(),
                   [](const std::string &e) { return e.rfind("ad banner request", 0) == 0; }) -
      events.begin();
  ASSERT_LT(banner, static_cast<long>(events.size()));
  EXPECT_LT(at("save _gdpr=1"), banner);
  EXPECT_LT(at("save seen=1"), banner);
  int requests = 0;
  for (auto &e : events)
    if (e.rfind("ad ", 0) == 0 && e.find(" request ") != std::string::npos) {
      ++requests;
      EXPECT_EQ(e.substr(e.size() - 6), " npa=1") << e;
    }
  EXPECT_GE(requests, 3);
}

// Outside links ----------------------------------------------------------------------------

TEST(Links, BothSettingsPanelsOpenTheStoreAndTheSocialPage) {
  for (const char *scene : {"Levels", "PlayField"}) {
    Driver game;
    game.prefs().setInt("seen", 1);
    game.load(scene);
    ASSERT_TRUE(game.stepUntil([&] { return game.shown("SettingsButton"); })) << scene;
    game.seconds(0.5f);
    game.tap("SettingsButton");
    game.seconds(1);
    game.tap("RateButton");
    game.tap("FollowButton");
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{Content::get().text("storePageUrl"),
                                        Content::get().text("socialPageUrl")}))
        << scene;
    for (const std::string &u : Application::openedUrls())
      EXPECT_TRUE(Application::isWebAddress(u)) << u;
  }
}

TEST(Links, AnAddressThatIsNotAWebPageIsRefused) {
  Driver game;
  game.load("Levels");
  game.step();
  auto *links = game.find<OutsideLinks>();
  ASSERT_NE(links, nullptr);
  for (const char *bad : {"javascript:alert(1)", "file:///etc/passwd", "", "market://x"}) {
    links->storePageUrl = bad;
    links->RateUs();
    EXPECT_EQ(game.logged(std::string("Not a web address: ") + bad), 1) << bad;
  }
  EXPECT_TRUE(Application::openedUrls().empty());
}

TEST(Links, TheSystemOpenerGetsTheAddressAsOneArgumentAndNoShell) {
  Driver game;
  namespace fs = std::filesystem;
  fs::path bin = fs::path(game.dataDir()) / "bin", out = fs::path(game.dataDir()) / "args";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << out.string()
                                  << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string()
                                  << "\"\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  Application::useSystemOpener();
  // Everything a shell would act on, none of it acted on.
  const std::string url = "https://example.org/a;touch${IFS}pwned&b=$(id)|`id`'\"<x>";
  EXPECT_TRUE(Application::OpenURL(url));
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", path.c_str(), 1);
  Application::urlOpener = nullptr;
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

} // namespace
