// AdsNetwork: the simulated advertising network behind Ads.hpp.
//
// It behaves like a real one as far as the game can tell: every load takes `loadSeconds` of
// real (unscaled) time and fails at `failureRate` with a message, drawn from its own seeded
// generator so that adverts never shift the game's random draws. The SDK's state (is it
// initialised, the rewarded-video source) lives here too.
//
// Events may be posted from any thread; pump() delivers them on the main thread, in the
// order they were posted. The frame loop calls pump() once per frame.
#pragma once

#include "standins/Ads.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plv {

struct AdsNetworkConfig {
  float loadSeconds = 1.5f;
  float failureRate = 0;   // 0 .. 1, the share of loads that fail
  float videoSeconds = 15; // length of a rewarded video
  float closableAfter = 2; // an interstitial's close button appears after this
  std::string rewardType = "reward";
  double rewardAmount = 1;
  uint64_t seed = 1;
};

class AdsNetwork {
public:
  static AdsNetworkConfig &config();
  // Forgets every advert, queued event and the SDK's state; the configuration goes back to
  // its defaults and the generator to the configured seed.
  static void reset();
  // Seeds the failure draws (reset() also reseeds from config().seed).
  static void seed(uint64_t s);

  // Delivers what is due: finished loads, then every queued event. Called by the frame loop.
  static void pump();
  // Hands an event to the main thread. `event` is the trace word ("loaded", "closed", ...),
  // `detail` what follows it on the trace line.
  static void post(const std::shared_ptr<AdUnit> &unit, std::string event, std::string detail,
                   std::function<void(AdUnit &)> fire);

  // What the formats ask of the network ------------------------------------------------
  static void load(AdUnit &unit, const std::string &unitId, const AdRequest &request);
  static void show(AdUnit &unit);
  static void destroy(AdUnit &unit);
  // From the overlays: the player closed the advert, or followed it out of the game.
  static void closed(AdUnit &unit);
  static void left(AdUnit &unit);
  // From the rewarded overlay: the video ran to its end.
  static void watched(AdUnit &unit);

  // SDK state ----------------------------------------------------------------------------
  static void initialize(const std::string &appId);
  static bool initialized();
  static const std::string &appId();
  static void setPauseOnBackground(bool pause);
  static bool pausesOnBackground();
  static std::shared_ptr<RewardedVideo> rewardedVideo();

  // The advert filled into a unit: a made-up product with its line and colour. The line is
  // a catalogue message, as a network serves adverts in the device's language.
  struct Creative {
    const char *name;
    const char *line; // message id
    unsigned color;
  };
  static const Creative &creative(const AdUnit &unit);
  // Every advert the network can fill a unit with.
  static std::vector<Creative> stock();

  // Loads and queued events not yet delivered (tests).
  static int pendingLoads();
  static int queuedEvents();

private:
  // Ends a load: filled, or failed with the network's message.
  static void finish(AdUnit &unit);
};

} // namespace plv
