// Options: the command line of the plovrantis executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plv {

struct Options {
  bool headless = false;
  long long frames = -1;   // quit after this many frames; -1: run until quit
  bool untilFinal = false; // quit after the first frame shown with every picture finished
  std::string scene = "PlayField";
  bool seeded = false;
  uint64_t seed = 0;
  std::string lang;
  std::string dataDir;
  std::string contentDir;
  bool trace = false;
  std::string logFile; // --log: where the debug log is written
  bool autoplay = false;
  std::string screenshot;
  std::string inputScript; // --input: events to feed, one a line
  std::string recordFile;  // --record: where the player's input is written
  std::string leaderboard; // --leaderboard: the world boards' server
  std::string replayFile;  // --replay: a verified attempt's recording to replay, then quit
  bool fullscreen = false;
  int width = 405, height = 720;
  bool windowGiven = false; // --window was given
  bool help = false;
  bool version = false; // --version: print it and quit

  // Empty on success, else a one-line message.
  static std::string parse(const std::vector<std::string> &args, Options &out);
  static const char *usage();
};

} // namespace plv
