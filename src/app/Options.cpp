#include "app/Options.hpp"
#include "platform/ViewFit.hpp"

#include <cerrno>
#include <cstdlib>

namespace plv {

const char *Options::usage() {
  return "usage: plovrantis [options]\n"
         "  --headless          no window and no sound; fixed 1/60 s frames as fast as possible\n"
         "  --frames N          quit cleanly after N frames\n"
         "  --until-final       quit cleanly after the first frame shown with every picture\n"
         "                      at its final pixels (to time the start)\n"
         "  --scene NAME        start in PlayField (default), Levels or Challenge\n"
         "  --seed N            seed the random generator (same seed, same game)\n"
         "  --lang CODE         device language: en, fr, es, ... (default: from the locale)\n"
         "  --data-dir DIR      where the settings store and screenshots live\n"
         "  --content DIR       read the authored content from DIR\n"
         "  --trace             print one line per game event on stdout\n"
         "  --log FILE          write the debug log to FILE, one \"frame <n> <text>\" line each\n"
         "  --autoplay          let the built-in player play\n"
         "  --screenshot FILE   after the last frame, write the frame as a PNG\n"
         "  --input FILE        feed the input script FILE (tap, press, key, focus lines)\n"
         "  --record FILE       write the input that comes in to FILE, as an input script\n"
         "  --leaderboard URL   the world boards' server, such as http://127.0.0.1:8080\n"
         "  --replay FILE       replay a verified attempt's recording (what the game sends the\n"
         "                      server) headless, print its verdict and end state, and quit\n"

         "  --window WxH        window size in pixels (default 405x720)\n"
         "  --fullscreen        fill the screen\n"
         "  --version           print the game's version\n"
         "  --help              show this help\n";
}

namespace {
bool toNumber(const std::string &s, long long &out) {
  if (s.empty())
    return false;
  errno = 0;
  char *end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}
} // namespace

std::string Options::parse(const std::vector<std::string> &args, Options &o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    auto value = [&](std::string &out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
        return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--until-final") {
      o.untilFinal = true;
    } else if (a == "--frames") {
      if (!value(v) || !toNumber(v, n) || n < 0)
        return "--frames needs a whole number of frames, 0 or more";
      o.frames = n;
    } else if (a == "--seed") {
      if (!value(v) || !toNumber(v, n) || n < 0)
        return "--seed needs a whole number, 0 or more";
      o.seeded = true;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--scene") {
      if (!value(o.scene))
        return "--scene needs a scene name: PlayField, Levels or Challenge";
      if (o.scene != "PlayField" && o.scene != "Levels" && o.scene != "Challenge")
        return "unknown scene '" + o.scene + "': use PlayField, Levels or Challenge";
    } else if (a == "--lang") {
      if (!value(o.lang) || o.lang.size() < 2 || o.lang.size() > 12)
        return "--lang needs a language code such as en, fr or es";
    } else if (a == "--data-dir") {
      if (!value(o.dataDir))
        return "--data-dir needs a folder";
    } else if (a == "--content") {
      if (!value(o.contentDir))
        return "--content needs a folder";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot))
        return "--screenshot needs a file name";
    } else if (a == "--input") {
      if (!value(o.inputScript))
        return "--input needs an input script file";
    } else if (a == "--log") {
      if (!value(o.logFile))
        return "--log needs a file to write";
    } else if (a == "--record") {
      if (!value(o.recordFile))
        return "--record needs a file to write";
    } else if (a == "--replay") {
      if (!value(o.replayFile))
        return "--replay needs a recording file";
    } else if (a == "--leaderboard") {
      if (!value(o.leaderboard) ||
          (o.leaderboard.rfind("http://", 0) != 0 && o.leaderboard.rfind("https://", 0) != 0))
        return "--leaderboard needs an address such as http://127.0.0.1:8080";
      while (!o.leaderboard.empty() && o.leaderboard.back() == '/')
        o.leaderboard.pop_back();
    } else if (a == "--window") {
      long long w = 0, h = 0;
      size_t x = std::string::npos;
      if (value(v))
        x = v.find('x');
      if (x == std::string::npos || !toNumber(v.substr(0, x), w) || !toNumber(v.substr(x + 1), h) ||
          w < 1 || h < 1 || w > 8192 || h > 8192)
        return "--window needs a size such as 405x720";
      if (w < kMinWindowWidth || h < kMinWindowHeight)
        return "--window " + v + " is too small: the game needs at least " +
               std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight);
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.windowGiven = true;
    } else {
      return "unknown option '" + a + "' (see --help)";
    }
  }
  return {};
}

} // namespace plv
