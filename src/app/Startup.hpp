// Startup: what every way of starting the game does before its first scene. The desktop's
// run, the browser's page and the test driver all start through it.
#pragma once

#include "app/Options.hpp"
#include "platform/Backend.hpp"
#include "platform/Settings.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plv {

struct Content;

// Where this start reads and keeps things.
struct StartPlace {
  std::string contentDir;
  std::string dataDir; // the persistent data folder
  // The settings store kept in that folder.
  std::function<std::unique_ptr<SettingsStore>(const std::string &dataDir)> openStore;
  uint64_t clockSeed = 0; // the seed when the options name none
};

// Reads the content, opens the settings store, sets the language, the seed and the simulated
// adverts, and registers the scenes; false with the message when the content is bad.
bool StartGame(const Options &options, const StartPlace &place, std::string &error);

// The simulated advert network's timing, failures and reward, from settings.json.
void ConfigureAds(const Content &content, uint64_t seed);

// Hands the frame's drawing and the screen captures to the backend. Headless, it draws only
// when a capture asks for a picture.
void DrawWith(Backend *backend, bool headless);

} // namespace plv
