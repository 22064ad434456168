// Options: the command line of the plovrantis executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plv {

struct Options {
  bool headless = false;
  long long frames = -1; // quit after this many frames; -1: run until quit
  std::string scene = "PlayField";
  bool seeded = false;
  uint64_t seed = 0;
  std::string lang;
  std::string dataDir;
  std::string contentDir;
  bool trace = false;
  bool autoplay = false;
  std::string screenshot;
  bool fullscreen = false;
  int width = 405, height = 720;
  bool windowGiven = false; // --window was given
  bool help = false;
  // Scripted touches (--press NAME@FRAME) and keys (--key escape@FRAME), for screenshots of
  // screens that take a press to reach.
  struct Touch {
    long long frame = 0;
    std::string target; // an object's name, or the key: "escape", "space"
    bool key = false;
  };
  std::vector<Touch> touches;

  // Empty on success, else a one-line message.
  static std::string parse(const std::vector<std::string> &args, Options &out);
  static const char *usage();
};

} // namespace plv
