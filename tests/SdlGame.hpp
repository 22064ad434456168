// SdlGame: the desktop backend under SDL's dummy drivers, driven as a player drives it.
#pragma once

#include "app/InputRecorder.hpp"
#include "platform/Engine.hpp"
#include "platform/InputFeed.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "testing/Driver.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace plv {

// A frame as drawn, read back as RGBA pixels.
struct Picture {
  int w = 0, h = 0;
  std::vector<Uint32> pixels;
  // The colour at a screen point as {r, g, b}.
  Color at(Vec2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, h - 1);
    Uint32 v = pixels[static_cast<size_t>(y * w + x)];
    const Uint8 *b = reinterpret_cast<const Uint8 *>(&v);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, 1};
  }
};

// Sets environment variables for one test and puts them back after it.
class Env {
public:
  ~Env() {
    for (auto &[name, value] : saved_)
      value.second ? setenv(name.c_str(), value.first.c_str(), 1) : unsetenv(name.c_str());
  }
  void set(const char *name, const char *value) {
    save(name);
    value ? setenv(name, value, 1) : unsetenv(name);
  }

private:
  void save(const char *name) {
    if (saved_.count(name))
      return;
    const char *v = std::getenv(name);
    saved_[name] = {v ? v : "", v != nullptr};
  }
  std::map<std::string, std::pair<std::string, bool>> saved_;
};

class SdlGame : public ::testing::Test {
public:
  void SetUp() override {
    env.set("SDL_VIDEODRIVER", "dummy");
    env.set("SDL_AUDIODRIVER", "dummy");
  }
  void TearDown() override {
    InputFeed::listener = nullptr;
    World::get().onDraw = nullptr;
    backend.reset();
  }

  // Set before open(): pictures painted within each frame's budget, as a player's window is.
  bool withinBudget = false;
  void open(bool headless = false, int w = 405, int h = 720, bool sizeGiven = false) {
    backend = MakeSdlBackend();
    BackendOptions o;
    o.headless = headless;
    o.width = w;
    o.height = h;
    o.sizeGiven = sizeGiven;
    o.contentDir = contentDir;
    // Exact pixels, however slow the build (sanitizers), unless a test watches the budget.
    o.paintWithinBudget = withinBudget;
    std::string error;
    ASSERT_TRUE(backend->open(o, error)) << error;
    World::get().onDraw = [this] { backend->draw(); };
  }
  void frame() {
    ASSERT_TRUE(backend->pump());
    World::get().frame(1.0f / 60.0f);
    if (recorder)
      recorder->endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame();
  }
  static void push(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A click at a screen point of the game (in a wide window, the game's column is `viewOffset`
  // from the window's corner).
  void click(Vec2 at) {
    at = at + viewOffset;
    push(SDL_MOUSEBUTTONDOWN, at);
    frame();
    push(SDL_MOUSEBUTTONUP, at);
    frame();
  }
  // Presses Play and waits for the first board to stand still.
  void toBoard() {
    ASSERT_TRUE(game.stepUntil([&] { return game.object("StartButton") != nullptr; }, 900));
    frames(30);
    click(game.screenPointOf(game.object("StartButton")));
    size_t seen = 0;
    int steady = 0;
    for (int i = 0; i < 900 && steady < 30; ++i) {
      frame();
      size_t n = game.tagged("Player").size();
      steady = n > 0 && n == seen ? steady + 1 : 0;
      seen = n;
    }
    ASSERT_EQ(game.tagged("Player").size(), 9u);
  }
  // Draws the current frame and reads it back (from `from`, else the test's backend).
  Picture picture(Backend *from = nullptr) {
    Picture out;
    std::string path = tempPng("frame.png");
    std::string error;
    EXPECT_TRUE((from ? from : backend.get())->writePng(path, error)) << error;
    SDL_Surface *loaded = IMG_Load(path.c_str());
    if (!loaded)
      return out;
    SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        out.pixels.push_back(static_cast<const Uint32 *>(s->pixels)[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(s);
    return out;
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
    frame();
  }
  std::string tempPng(const char *name) {
    return (std::filesystem::path(game.dataDir()) / name).string();
  }

  Env env;
  Driver game;
  std::unique_ptr<Backend> backend;
  InputRecorder *recorder = nullptr; // hears the window's input while set
  Vec2 viewOffset;
  std::string contentDir = PLV_CONTENT_DIR; // where the backend finds pictures and fonts
};

inline bool hasEvent(const Driver &game, const std::string &e) {
  auto ev = game.events();
  return std::find(ev.begin(), ev.end(), e) != ev.end();
}

} // namespace plv
