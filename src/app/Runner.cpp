#include "app/Runner.hpp"
#include "app/AttemptReplay.hpp"
#include "app/AutoPlayer.hpp"
#include "app/InputRecorder.hpp"
#include "app/InputScript.hpp"
#include "app/SharedState.hpp"
#include "app/Startup.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Engine.hpp"
#include "platform/Http.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Pointer.hpp"
#include "platform/ScreenCapture.hpp"
#include "platform/SqliteStore.hpp"
#include "platform/Version.hpp"
#include "scenes/Content.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#ifndef PLV_CONTENT_DIR
#define PLV_CONTENT_DIR "content"
#endif
#ifndef PLV_BUILD_DIR
#define PLV_BUILD_DIR "."
#endif
// Where an installed game keeps its content, relative to the executable's folder.
#ifndef PLV_INSTALLED_CONTENT
#define PLV_INSTALLED_CONTENT "../share/plovrantis"
#endif

namespace plv {

Runner::Runner(Options options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {}

std::string Runner::defaultContentDir() {
  if (const char *env = std::getenv("PLOVRANTIS_CONTENT"); env && *env)
    return env;
  // The game run from its build tree reads the source tree's content; an installed one reads
  // the content installed beside it, wherever its prefix was moved, and never the tree it
  // was built from.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || std::filesystem::equivalent(exe.parent_path(), PLV_BUILD_DIR, ec))
    return PLV_CONTENT_DIR;
  return (exe.parent_path() / PLV_INSTALLED_CONTENT).lexically_normal().string();
}

std::string Runner::contentDir(const Options &o) {
  return o.contentDir.empty() ? defaultContentDir() : o.contentDir;
}

bool Runner::prepare(const Options &o, std::string &error) {
  StartPlace place;
  place.contentDir = contentDir(o);
  place.dataDir = o.dataDir.empty() ? Application::defaultDataPath() : o.dataDir;
  place.openStore = [](const std::string &data) {
    return std::make_unique<SqliteStore>(data + "/settings.db");
  };
  if (!o.seeded)
    place.clockSeed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return StartGame(o, place, error);
}

BackendOptions Runner::backendOptions() const {
  BackendOptions bo;
  bo.width = options_.width;
  bo.height = options_.height;
  bo.sizeGiven = options_.windowGiven;
  bo.fullscreen = options_.fullscreen;
  bo.headless = options_.headless;
  // A screenshot shows every picture finished, however busy the machine.
  bo.paintWithinBudget = options_.screenshot.empty();
  return bo;
}

// How to play the recording back: the same seed, scene, language and screen shape.
std::string Runner::recordHeader() const {
  std::string lang = Application::systemLanguage();
  std::string size = std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
  return "# plovrantis input, recorded with --seed " + std::to_string(options_.seed) + " --scene " +
         options_.scene + " --lang " + lang + " --window " + size +
         "\n# replay: plovrantis --input <this file> --seed " + std::to_string(options_.seed) +
         " --scene " + options_.scene + " --lang " + lang + " --window " + size +
         " (on a data folder as the recorded run began with)\n";
}

// Plays a verified attempt's recording again as the server does, with this build's own
// code: "replay verified 4x4 00:12" or "replay refused <reason>", then the attempt's end
// state. Exit 0 when it wins with its time, 1 when not, 2 when the file cannot be read.
int Runner::replay() {
  const std::string &path = options_.replayFile;
  std::error_code ec;
  // What the server takes, and then some: a recording is never near this.
  constexpr std::uintmax_t kMostBytes = 8 * 1024 * 1024;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "plovrantis: %s: is not a recording file\n", path.c_str());
    return 2;
  }
  if (std::filesystem::file_size(path, ec) > kMostBytes) {
    std::fprintf(stderr, "plovrantis: %s: is larger than any recording\n", path.c_str());
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  AttemptRecording recording;
  if (std::string why = AttemptRecording::fromJson(text.str(), recording); !in || !why.empty()) {
    std::fprintf(stderr, "plovrantis: %s: %s\n", path.c_str(),
                 why.empty() ? "cannot be read" : why.c_str());
    return 2;
  }
  // The player's own store is left alone: the replay keeps what it sets in memory.
  StartPlace place;
  place.contentDir = options_.contentDir.empty() ? defaultContentDir() : options_.contentDir;
  place.dataDir = std::filesystem::temp_directory_path(ec).string();
  place.openStore = [](const std::string &) { return std::make_unique<MemoryStore>(); };
  std::string error;
  if (!StartGame(options_, place, error)) {
    std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
    return 2;
  }
  Trace::toStdout = options_.trace;
  ReplayOutcome out = ReplayAttempt(recording);
  std::string size = std::to_string(recording.size) + "x" + std::to_string(recording.size);
  if (out.won)
    std::printf("replay verified %s %s\n", size.c_str(),
                MinutesSeconds(static_cast<double>(out.seconds)).c_str());
  else
    std::printf("replay refused %s\n", out.reason.c_str());
  if (!out.endState.empty())
    std::printf("attempt %s\n", out.endState.c_str());
  return out.won ? 0 : 1;
}

bool Runner::startGame(std::string &error, Opening &opening) {
  if (!backend_ || options_.headless)
    return prepare(options_, error);
  // The content and the store are read while the window opens and the drawing starts up
  // (fonts, the image library): neither needs the other, and the home's first frame comes all
  // the sooner. Whatever fails is said once both are done, the content's fault first, as
  // before.
  bool prepared = false;
  std::thread reading;
  try {
    reading = std::thread([&] { prepared = prepare(options_, error); });
  } catch (const std::system_error &) {
    // No thread to be had: one after the other.
  }
  backend_->launch(backendOptions());
  if (!reading.joinable())
    return prepare(options_, error);
  BackendOptions bo = backendOptions();
  bo.contentDir = contentDir(options_);
  opening.tried = true;
  opening.opened = backend_->open(bo, opening.error);
  reading.join();
  return prepared;
}

int Runner::run() {
  if (options_.help) {
    std::fputs(Options::usage(), stdout);
    return 0;
  }
  if (options_.version) {
    std::printf("plovrantis %s\n", GameVersion());
    return 0;
  }
  if (!options_.replayFile.empty())
    return replay();
  std::string error;
  InputScript script;
  if (!options_.inputScript.empty()) {
    error = script.load(options_.inputScript);
    if (!error.empty()) {
      std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
      return 2;
    }
  }
  // Opened before the content is read, so that what its reading logs is kept too.
  if (!options_.logFile.empty() && !Debug::writeTo(options_.logFile, error)) {
    std::fprintf(stderr, "plovrantis: cannot write %s: %s\n", options_.logFile.c_str(),
                 error.c_str());
    return 2;
  }
  if (!options_.seeded) {
    // Chosen here so that a recording can name it.
    options_.seeded = true;
    options_.seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  Opening opening;
  if (!startGame(error, opening)) {
    std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
    return 2;
  }
  Trace::toStdout = options_.trace;
  // The boards' verdicts come in real time: whoever reads the trace gets each line as it is
  // written, not a pipe's buffer later.
  if (options_.trace && !WorldBoards::current().server.empty())
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!options_.headless)
    Application::useSystemOpener();

  if (backend_) {
    if (!opening.tried) {
      BackendOptions bo = backendOptions();
      bo.contentDir = Content::get().dir;
      opening.opened = backend_->open(bo, opening.error);
    }
    if (!opening.opened) {
      error = opening.error;
      if (!options_.headless || !options_.screenshot.empty()) {
        std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
        return 1;
      }
      // A headless run goes on undrawn; a capture then says so in the debug log.
      backend_.reset();
    }
  }
  if (backend_) {
    DrawWith(backend_.get(), options_.headless);
  } else {
    Screen::setSize(720, 1280);
  }

  InputRecorder recorder;
  if (!options_.recordFile.empty()) {
    error = recorder.open(options_.recordFile, recordHeader());
    if (!error.empty()) {
      std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
      return 2;
    }
    InputFeed::listener = [&recorder](const InputEvent &e) {
      recorder.hear(e, Time::frameCount() + 1);
    };
  }

  World::get().loadSceneNow(options_.scene);
  AutoPlayer player;
  const float dt = 1.0f / 60.0f;
  // A headless run goes as fast as it can, except through a verified attempt (the server
  // takes no attempt that was played faster than its own clock ran) and while the network
  // is asked (its answer comes in real time, not in frames).
  auto paced = std::chrono::steady_clock::now();
  for (long long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    if (backend_ && !backend_->pump())
      break;
    if (options_.headless &&
        (WorldBoards::current().stage == WorldBoards::Stage::Recording || Http::inFlight())) {
      paced += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(paced);
    } else {
      paced = std::chrono::steady_clock::now();
    }
    script.play(Time::frameCount() + 1);
    if (options_.autoplay)
      player.step();
    World::get().frame(dt);
    // Values that wait for a busy store go to it as soon as it is free.
    PlayerPrefs::store().retry();
    recorder.endFrame();
    if (Application::quitRequested())
      break;
    if (backend_ && !options_.headless) {
      backend_->present(Application::targetFrameRate);
      if (options_.untilFinal && backend_->showsFinalPixels())
        break;
    }
  }
  InputFeed::listener = nullptr;
  recorder.close(Time::frameCount());
  World::get().broadcastQuit();
  // What waits for a busy store is written before the game goes.
  PlayerPrefs::store().finish();

  int code = 0;
  if (!options_.screenshot.empty()) {
    if (!backend_) {
      std::fprintf(stderr, "plovrantis: --screenshot needs the desktop backend, which this "
                           "build does not have\n");
      code = 1;
    } else {
      if (options_.headless)
        backend_->draw();
      if (!backend_->writePng(options_.screenshot, error)) {
        std::fprintf(stderr, "plovrantis: cannot write %s: %s\n", options_.screenshot.c_str(),
                     error.c_str());
        code = 1;
      }
    }
  }
  World::get().onDraw = nullptr;
  ScreenCapture::writer = nullptr;
  ResetSharedState();
  std::fflush(stdout);
  return code;
}

} // namespace plv
