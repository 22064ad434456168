// The desktop backend driven as a player drives it: SDL events in, pictures and sound out.
// Runs under SDL's dummy video and audio drivers; no screen or sound card needed.
#include "GameProcess.hpp"
#include "SdlGame.hpp"
#include "app/InputRecorder.hpp"
#include "platform/InputFeed.hpp"
#include "platform/ViewFit.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace plv {
namespace {

TEST_F(SdlGame, AMouseClickOnATileIsATapOnThatTile) {
  open();
  EXPECT_EQ(Screen::width(), 405);
  EXPECT_EQ(Screen::height(), 720);
  game.load("Levels");
  toBoard();
  GameObject *one = game.object("1");
  ASSERT_NE(one, nullptr);
  click(game.screenPointOf(one));
  EXPECT_TRUE(hasEvent(game, "tap 1"));
  EXPECT_FALSE(hasEvent(game, "state GameOver"));
}

TEST_F(SdlGame, AFingerOnATileIsOneTapThoughSdlAlsoMakesUpAMouseClick) {
  open();
  game.load("Levels");
  toBoard();
  Vec2 at = game.screenPointOf(game.object("1"));
  auto finger = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / 405.0f; // fingers come as 0..1 of the window
    e.tfinger.y = at.y / 720.0f;
    SDL_PushEvent(&e);
  };
  auto madeUpMouse = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN);
  frame();
  EXPECT_EQ(Input::touchCount(), 1);
  finger(SDL_FINGERUP);
  frame();
  // The click SDL makes up from that touch may come a frame later: it is not a second tap.
  madeUpMouse(SDL_MOUSEBUTTONDOWN);
  frame();
  madeUpMouse(SDL_MOUSEBUTTONUP);
  frames(2);
  auto ev = game.events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "tap 1"), 1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlGame, TheScreenshotIsTheWindowAsDrawn) {
  open();
  game.load("Levels");
  toBoard();
  std::string path = tempPng("board.png");
  std::string error;
  ASSERT_TRUE(backend->writePng(path, error)) << error;
  SDL_Surface *loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 405);
  EXPECT_EQ(s->h, 720);
  auto pixel = [s](Vec2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1);
    int y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
    return static_cast<const Uint32 *>(s->pixels)[y * (s->pitch / 4) + x];
  };
  // Not blank: the flag, the tiles and their numbers make many colours.
  std::set<Uint32> colours;
  for (int y = 0; y < s->h; y += 3)
    for (int x = 0; x < s->w; x += 3)
      colours.insert(pixel({static_cast<float>(x), static_cast<float>(y)}));
  EXPECT_GT(colours.size(), 200u);
  // A tile's face is not the sky behind the board.
  EXPECT_NE(pixel(game.screenPointOf(game.object("1"))), pixel({4, 700}));
  SDL_FreeSurface(s);
}

TEST_F(SdlGame, HeadlessDrawsOffscreenWithNoVideoDriver) {
  env.set("SDL_VIDEODRIVER", nullptr);
  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", nullptr);
  struct Case {
    bool sizeGiven;
    int w, h;
  };
  for (Case c : {Case{false, 720, 1280}, Case{true, 300, 500}}) {
    open(true, c.sizeGiven ? c.w : 405, c.sizeGiven ? c.h : 720, c.sizeGiven);
    game.load("Levels");
    game.step(10);
    std::string path = tempPng("headless.png");
    std::string error;
    ASSERT_TRUE(backend->writePng(path, error)) << error;
    SDL_Surface *s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // Wider than 9:16, the frame is the game's column (platform/ViewFit.hpp).
    EXPECT_EQ(s->w, FitView(c.w, c.h).w);
    EXPECT_EQ(s->h, c.h);
    SDL_FreeSurface(s);
    World::get().onDraw = nullptr;
    backend.reset();
  }
}

TEST_F(SdlGame, WithNoDisplayTheWindowIsRefusedWithOneLine) {
  for (const char *name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
    env.set(name, nullptr);
  auto b = MakeSdlBackend();
  BackendOptions o;
  o.contentDir = PLV_CONTENT_DIR;
  std::string error;
  EXPECT_FALSE(b->open(o, error));
  EXPECT_NE(error.find("no display found"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(SdlGame, KeysBecomeTheGamesKeysAndClosingEndsTheRun) {
  open();
  struct Case {
    SDL_Keycode sym;
    KeyCode key;
  };
  for (Case c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape},
                 Case{SDLK_SPACE, KeyCode::Space}}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = c.sym;
    SDL_PushEvent(&e);
    ASSERT_TRUE(backend->pump());
    Input::beginFrame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
    Input::endFrame();
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(backend->pump());
}

// Minimised, the game is suspended as a phone app is: the backend hands back no frame until
// the window is restored (or closed), so no game time passes meanwhile.
TEST_F(SdlGame, AMinimisedWindowRunsNoFrameUntilItIsBackOrClosed) {
  open();
  auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  for (Uint32 back : {Uint32{SDL_WINDOWEVENT_RESTORED}, Uint32{SDL_QUIT}}) {
    std::atomic<bool> sent{false};
    // After a wait, SDL hands out what came later only from the next poll on: settle first.
    ASSERT_TRUE(backend->pump());
    window(SDL_WINDOWEVENT_MINIMIZED);
    std::thread later([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      sent = true;
      if (back == SDL_QUIT) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      } else {
        window(static_cast<Uint8>(back));
      }
    });
    bool open = backend->pump();
    EXPECT_TRUE(sent) << "pump came back while the window was still minimised";
    EXPECT_EQ(open, back != SDL_QUIT);
    later.join();
  }
}

// In a window painted within its budget (a phone's 1080 × 1920, where the home's pictures
// cost the most), the home's first frame already shows every picture at its own size: the
// window shows only its launch backdrop before it, so that frame paints all it needs.
TEST_F(SdlGame, AWatchedWindowsFirstFrameShowsEveryPictureFinished) {
  withinBudget = true;
  open(false, 1080, 1920);
  game.load("PlayField");
  frame();
  backend->present(60);
  EXPECT_TRUE(backend->showsFinalPixels());
}

// That first frame paints its large pictures and the globe's first disc aside, beside the
// frame's own drawing; what lands is the frame drawn again whole from the finished pictures.
TEST_F(SdlGame, AWatchedWindowsFirstFrameIsTheFrameDrawnAgainFromItsFinishedPictures) {
  withinBudget = true;
  open(false, 1080, 1920);
  game.load("PlayField");
  frame();
  Picture first = picture();
  // The same moment drawn again, every draw played (as after a lost render target).
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
  ASSERT_TRUE(backend->pump());
  backend->draw();
  Picture again = picture();
  ASSERT_EQ(first.pixels.size(), again.pixels.size());
  size_t differ = 0;
  for (size_t i = 0; i < first.pixels.size(); ++i)
    differ += first.pixels[i] != again.pixels[i];
  EXPECT_EQ(differ, 0u) << "pixels of the first frame unlike the frame drawn again";
}

// The mixer opens after the first frame is presented; music started before then plays
// through it from that present on, and an effect that was over by then is not played late.
TEST_F(SdlGame, SoundsPlayThroughTheMixerAndMissingOnesStaySilent) {
  open();
  GameObject *o = World::get().create("Speaker");
  auto *source = o->AddComponent<AudioSource>();
  source->clip = {"sounds/music.ogg"};
  source->loop = true;
  source->Play();
  auto *early = o->AddComponent<AudioSource>();
  early->clip = {"sounds/click.wav"};
  early->Play();
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "no mixer before the first frame";
  frame();
  backend->present(60);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the early music carried over to the mixer";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(early->isPlaying()) << "the early effect is not played late";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->clip = {"sounds/no-such-sound.wav"};
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

// The music streams as the mixer's music; a second loop at the same time still plays (decoded)
// beside it and the effects, and each stops alone.
TEST_F(SdlGame, TheMusicStreamsWhileASecondLoopAndAnEffectPlayBesideIt) {
  open();
  frame();
  backend->present(60); // the mixer opens after the first frame
  auto source = [](const char *clip, bool loop) {
    auto *s = World::get().create("Speaker")->AddComponent<AudioSource>();
    s->clip = {clip};
    s->loop = loop;
    s->Play();
    return s;
  };
  AudioSource *music = source("sounds/music.ogg", true);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "streamed, not a decoded chunk";
  AudioSource *second = source("sounds/win.wav", true);
  AudioSource *effect = source("sounds/gameover.wav", false);
  for (AudioSource *s : {music, second, effect})
    EXPECT_TRUE(s->isPlaying());
  music->setVolume(0); // muted, the music goes on
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  second->Stop();
  EXPECT_FALSE(second->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  music->Play(); // the stream again, from its start
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlGame, WithNoSoundDeviceTheGamePlaysSilentAfterOneLine) {
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  open();
  frame();
  backend->present(60); // the sound is opened after the first frame
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("plovrantis: no sound device (", 0), 0u) << said;
  EXPECT_NE(said.find("); playing silent\n"), std::string::npos) << said;
  // The game goes on: sources keep their bookkeeping on the silent device.
  auto *source = World::get().create("Speaker")->AddComponent<AudioSource>();
  source->clip = {"sounds/click.wav"};
  source->Play();
  EXPECT_EQ(source->plays(), 1);
  frames(3);
}

// The home globe ---------------------------------------------------------------------------

// The frame as drawn, as 0xAABBGGRR pixels read back from the screenshot.
struct Shot {
  int w = 0, h = 0;
  std::vector<Uint32> px;
  Uint32 at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

Shot shoot(Backend &backend, const std::string &path) {
  Shot shot;
  std::string error;
  if (!backend.writePng(path, error))
    return shot;
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (!loaded)
    return shot;
  SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  shot.w = s->w;
  shot.h = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      shot.px.push_back(static_cast<const Uint32 *>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return shot;
}

// Pixels inside a disc that are mostly green (land) or mostly blue (sea), and all of them.
struct DiscCount {
  int land = 0, sea = 0, all = 0;
};
DiscCount countDisc(const Shot &s, Vec2 centre, float radius) {
  DiscCount n;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      if (dx * dx + dy * dy > radius * radius * 0.8f)
        continue;
      Uint32 p = s.at(x, y);
      int r = p & 255, g = (p >> 8) & 255, b = (p >> 16) & 255;
      ++n.all;
      n.land += g > r + 20 && g > b + 20;
      n.sea += b > r + 40 && b > g;
    }
  return n;
}

TEST_F(SdlGame, TheHomeGlobeShowsLandAndSeaAndAMouseDragTurnsIt) {
  game.prefs().setInt("seen", 1);
  open();
  game.load("PlayField");
  frames(5);
  GameObject *globe = game.object("Globe");
  ASSERT_NE(globe, nullptr);
  Vec2 centre = game.screenPointOf(globe);
  float radius = 0.5f * 3.4f * Screen::height() / (2 * Camera::main()->orthographicSize);
  Shot before = shoot(*backend, tempPng("globe-before.png"));
  ASSERT_EQ(before.w, 405);
  DiscCount seen = countDisc(before, centre, radius);
  EXPECT_GT(seen.land, seen.all / 6) << "Europe and Africa face the viewer";
  EXPECT_GT(seen.sea, seen.all / 6);
  Quat start = globe->transform.rotation();

  // Press on the globe, drag left, let go.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = static_cast<Sint32>(centre.x);
  move.motion.y = static_cast<Sint32>(centre.y);
  SDL_PushEvent(&move);
  frame();
  push(SDL_MOUSEBUTTONDOWN, centre);
  frame();
  for (int i = 1; i <= 10; ++i) {
    move.motion.x = static_cast<Sint32>(centre.x - 6 * i);
    SDL_PushEvent(&move);
    frame();
  }
  push(SDL_MOUSEBUTTONUP, centre - Vec2{60, 0});
  frames(30);
  float turned =
      2 * std::acos(std::min(1.0f, std::fabs(Quat::Dot(start, globe->transform.rotation()))));
  EXPECT_GT(turned * kRad2Deg, 20) << "the globe turned";
  Shot after = shoot(*backend, tempPng("globe-after.png"));
  int changed = 0, all = 0;
  for (int y = 0; y < after.h; ++y)
    for (int x = 0; x < after.w; ++x) {
      float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      if (dx * dx + dy * dy > radius * radius * 0.8f)
        continue;
      ++all;
      changed += after.at(x, y) != before.at(x, y);
    }
  EXPECT_GT(changed, all / 3) << "and is drawn turned";
}

TEST_F(SdlGame, WithoutItsMapTheGlobeIsStillDrawnAndSaysWhy) {
  // A content folder with everything but the globe's map.
  namespace fs = std::filesystem;
  fs::path dir = fs::path(game.dataDir()) / "content";
  fs::create_directories(dir);
  for (const auto &entry : fs::directory_iterator(PLV_CONTENT_DIR))
    if (entry.path().filename() != "globe")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  game.prefs().setInt("seen", 1);
  backend = MakeSdlBackend();
  BackendOptions o;
  o.contentDir = dir.string();
  std::string error;
  ASSERT_TRUE(backend->open(o, error)) << error;
  World::get().onDraw = [this] { backend->draw(); };
  game.load("PlayField");
  testing::internal::CaptureStderr();
  frames(3);
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("world.bin"), std::string::npos) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << "once: " << told;
  Shot s = shoot(*backend, tempPng("no-map.png"));
  GameObject *globe = game.object("Globe");
  Vec2 centre = game.screenPointOf(globe);
  EXPECT_GT(countDisc(s, centre, 40).sea, 100) << "a plain globe stands in";
}

TEST_F(SdlGame, AWindowsInputIsRecordedAndReplaysHeadlessToTheSameTrace) {
  open();
  std::string path = tempPng("window.rec");
  InputRecorder rec;
  ASSERT_EQ(rec.open(path, "# recorded in a test window\n"), "");
  recorder = &rec;
  InputFeed::listener = [&rec](const InputEvent &e) { rec.hear(e, Time::frameCount() + 1); };
  auto key = [](SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  };
  auto focus = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  auto move = [](Vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
  };
  game.load("PlayField");
  frames(20);
  click(game.screenPointOf(game.object("GdprNo")));
  frames(10);
  // Over the globe, space pins a marker where the pointer is.
  move(game.screenPointOf(game.object("Globe")));
  frame();
  key(SDLK_SPACE);
  frames(5);
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  frames(3);
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  key(SDLK_ESCAPE);
  frames(5);
  key(SDLK_AC_BACK); // on the card, the back key is its No
  frames(5);
  click(game.screenPointOf(game.object("PlayButton")));
  frames(30);
  long long last = Time::frameCount();
  InputFeed::listener = nullptr;
  recorder = nullptr;
  rec.close(last);

  std::vector<std::string> recorded;
  {
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("#", 0) != 0)
        recorded.push_back(l.substr(l.find(' ') + 1));
  }
  EXPECT_EQ(recorded.size(), 10u); // two clicks of two lines, a move and five more
  for (const char *line : {"key space", "focus out", "focus in", "key escape", "key back"})
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), line), recorded.end()) << line;

  std::string data = game.dataDir() + "/replay";
  std::string cmd = std::string("'") + PLV_GAME_EXE +
                    "' --headless --trace --seed 1 --lang en --window 405x720 --frames " +
                    std::to_string(last) + " --data-dir '" + data + "' --input '" + path +
                    "' 2>/dev/null";
  GameOutput run = RunCommand(cmd);
  std::vector<std::string> replayed;
  // A --trace run also traces where its controls are; the game here records events only.
  for (const std::string &l : run.lines())
    if (l.find(" at ") == std::string::npos || l.rfind("frame ", 0) != 0 ||
        l.compare(l.find(' ', 6) + 1, 3, "at ") != 0)
      replayed.push_back(l);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(hasEvent(game, "press PlayButton"));
  EXPECT_TRUE(hasEvent(game, "log blaaaaaaaaaaaaaaaaaaaaaaa"));
  EXPECT_EQ(replayed, game.trace());
}

TEST_F(SdlGame, AHugeTextIsDrawnAndAFlagTooLargeToDecodeIsRefusedOnce) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(game.dataDir()) / "content";
  fs::create_directories(dir / "flags");
  for (const auto &entry : fs::directory_iterator(PLV_CONTENT_DIR))
    if (entry.path().filename() != "flags")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  for (const auto &entry : fs::directory_iterator(fs::path(PLV_CONTENT_DIR) / "flags"))
    if (entry.path().filename() != "fr.png")
      fs::create_symlink(entry.path(), dir / "flags" / entry.path().filename());
  // France's flag, the first drawn, claims 20000 x 20000 pixels: 1.6 GB once decoded.
  std::string png(33, '\0');
  std::FILE *real = std::fopen((std::string(PLV_CONTENT_DIR) + "/flags/it.png").c_str(), "rb");
  ASSERT_NE(real, nullptr);
  ASSERT_EQ(std::fread(png.data(), 1, png.size(), real), png.size());
  std::fclose(real);
  for (int i = 0; i < 2; ++i)
    png.replace(16 + 4 * i, 4, std::string("\0\0\x4e\x20", 4));
  std::FILE *fake = std::fopen((dir / "flags/fr.png").c_str(), "wb");
  std::fwrite(png.data(), 1, png.size(), fake);
  std::fclose(fake);

  contentDir = dir.string();
  open();
  game.load("Levels");
  testing::internal::CaptureStderr();
  toBoard();
  // A text far longer than any the content may hold is still laid out, within bounds.
  Text *text = game.find<Text>();
  ASSERT_NE(text, nullptr);
  std::string words;
  while (words.size() < 200000)
    words += "Quelle est la capitale de la France ? ";
  text->text = words;
  frames(2);
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("picture flags/fr.png is 20000 x 20000 pixels"), std::string::npos) << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << "once: " << told;
  Shot s = shoot(*backend, tempPng("huge.png"));
  EXPECT_EQ(s.w, 405);
}

} // namespace
} // namespace plv
