// Runner: one run of the game, from the command line to the last frame.
#pragma once

#include "app/Options.hpp"
#include "app/Startup.hpp"
#include "platform/Backend.hpp"
#include "platform/Math.hpp"

#include <cstdint>
#include <memory>

namespace plv {

class GameObject;

class Runner {
public:
  // `backend` null: headless, nothing drawn.
  Runner(Options options, std::unique_ptr<Backend> backend);
  // Returns the process exit code: 0 clean, 1 no window or sound, 2 bad content.
  int run();

  // The desktop's start (app/Startup.hpp): the content from the command line or beside the
  // executable, the SQLite store in the data folder. Shared with the test driver.
  static bool prepare(const Options &options, std::string &error);
  static std::string defaultContentDir();
  static void drawWith(Backend *backend, bool headless) { DrawWith(backend, headless); }

private:
  BackendOptions backendOptions() const;
  // How the backend's opening went, when startGame() opened it.
  struct Opening {
    bool tried = false, opened = false;
    std::string error;
  };
  // Reads the content and the store; where a window is wanted, meanwhile opens it (its launch
  // backdrop) and the backend's drawing. False with the reason when the content cannot be had.
  bool startGame(std::string &error, Opening &opening);
  // The content folder the options name, else the default one.
  static std::string contentDir(const Options &o);
  std::string recordHeader() const;
  int replay(); // --replay
  Options options_;
  std::unique_ptr<Backend> backend_;
};

} // namespace plv
