// Runner: one run of the game, from the command line to the last frame.
#pragma once

#include "app/Options.hpp"
#include "platform/Backend.hpp"
#include "platform/Math.hpp"

#include <cstdint>
#include <memory>

namespace plv {

struct Content;
class GameObject;

class Runner {
public:
  // `backend` null: headless, nothing drawn.
  Runner(Options options, std::unique_ptr<Backend> backend);
  // Returns the process exit code: 0 clean, 1 no window or sound, 2 bad content.
  int run();

  // Reads the content, opens the settings store and registers the scenes; false with a
  // message on stderr when the content is bad. Shared with the test driver.
  static bool prepare(const Options &options, std::string &error);
  static std::string defaultContentDir();
  // Hands the frame's drawing and the screen captures to the backend. Headless, it draws
  // only when a capture asks for a picture.
  static void drawWith(Backend *backend, bool headless);
  // The simulated advert network's timing, failures and reward, from settings.json.
  static void configureAds(const Content &content, uint64_t seed);

private:
  BackendOptions backendOptions() const;
  std::string recordHeader() const;
  Options options_;
  std::unique_ptr<Backend> backend_;
};

} // namespace plv
