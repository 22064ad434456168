#include "app/Startup.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Engine.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/ScreenCapture.hpp"
#include "scenes/Content.hpp"
#include "scenes/Scenes.hpp"
#include "standins/AdsNetwork.hpp"

namespace plv {

void ConfigureAds(const Content &content, uint64_t seed) {
  AdsNetworkConfig &ads = AdsNetwork::config();
  ads.loadSeconds = static_cast<float>(content.number("adLoadSeconds", ads.loadSeconds));
  ads.failureRate = static_cast<float>(content.number("adFailureRate", ads.failureRate));
  ads.videoSeconds = static_cast<float>(content.number("adVideoSeconds", ads.videoSeconds));
  ads.rewardType = content.text("adRewardType", ads.rewardType);
  ads.rewardAmount = content.number("adRewardAmount", ads.rewardAmount);
  // Its own stream: adverts never shift the game's draws.
  AdsNetwork::seed(seed ^ 0x5eed0fad5ull);
}

bool StartGame(const Options &o, const StartPlace &place, std::string &error) {
  error = Content::load(place.contentDir);
  if (!error.empty())
    return false;
  Application::setPersistentDataPath(place.dataDir);
  PlayerPrefs::use(place.openStore(place.dataDir));
  Application::setLanguage(o.lang);
  // The player's choice from the settings, unless the options name a language for this run.
  if (o.lang.empty())
    MessageCatalogue::choose(PlayerPrefs::GetString("language", "auto"));
  uint64_t seed = o.seeded ? o.seed : place.clockSeed;
  Random::seed(seed);
  ConfigureAds(Content::get(), seed);
  // The network's events reach the game on the main thread, between the pointer and Update.
  World::get().setServicePump(AdsNetwork::pump);
  RegisterScenes();
  // The world boards' server: the options' (--leaderboard, the page's ?leaderboard=), else
  // the content's settings.
  WorldBoards::current().server =
      !o.leaderboard.empty() ? o.leaderboard : Content::get().text("leaderboardUrl", "");
  return true;
}

void DrawWith(Backend *backend, bool headless) {
  // A headless run draws only when a picture is asked for: a capture, or the last frame.
  World::get().onDraw = nullptr;
  if (!headless)
    World::get().onDraw = [backend] { backend->draw(); };
  ScreenCapture::writer = [backend, headless](const std::string &path) {
    if (headless)
      backend->draw();
    std::string why;
    if (!backend->writePng(path, why))
      Debug::Warn("screen capture failed: " + why);
    return why.empty();
  };
}

} // namespace plv
