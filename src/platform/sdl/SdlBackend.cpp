#include "platform/sdl/SdlBackend.hpp"
#include "platform/Audio.hpp"
#include "platform/Camera.hpp"
#include "platform/Clipboard.hpp"
#include "platform/Fingers.hpp"
#include "platform/Haptics.hpp"
#include "platform/Input.hpp"
#include "platform/InputFeed.hpp"
#include "platform/ViewFit.hpp"
#include "platform/World.hpp"
#include "platform/draw/DrawRecorder.hpp"
#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/draw/SceneDrawer.hpp"
#include "platform/sdl/DrawLibraries.hpp"
#include "platform/sdl/MixerLibrary.hpp"
#include "platform/sdl/RendererChoice.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlExecutor.hpp"
#include "platform/sdl/Surfaces.hpp"

#include <SDL.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace plv {

namespace {

// The window's input goes in by the same door as an input script's.
void pointer(InputEvent::Kind kind, Vec2 at) {
  InputEvent e;
  e.kind = kind;
  e.at = at;
  InputFeed::feed(e);
}

void key(InputKey k) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = k;
  InputFeed::feed(e);
}

void focus(bool focused) {
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.focused = focused;
  InputFeed::feed(e);
}

bool envSet(const char *name) {
  const char *v = std::getenv(name);
  return v && *v;
}

class SdlBackend : public Backend {
public:
  ~SdlBackend() override;
  void launch(const BackendOptions &options) override;
  bool open(const BackendOptions &options, std::string &error) override;
  bool pump() override;
  void draw() override;
  void present(int targetFrameRate) override;
  bool writePng(const std::string &path, std::string &error) override;
  double repainted() const override;
  bool showsFinalPixels() const override { return shownFinal_; }

private:
  bool openWindow(const BackendOptions &o, std::string &error);
  bool openHeadless(const BackendOptions &o, std::string &error);
  void openAudio(const std::string &contentDir);
  bool makeDrawing(const std::string &contentDir, std::string &error);
  void fitView();
  // The surface a frame drawn straight goes into (see direct_), or null.
  SDL_Surface *directSurface();
  Vec2 fromWindow(float x, float y) const;
  void handle(const SDL_Event &e);
  void setWindowIcon();
  void clearToBackdrop();
  void openHaptics();
  double paintBudget() const;

  bool headless_ = false;
  bool launched_ = false, launchFailed_ = false;
  std::string launchError_;
  bool drawEveryFrame_ = false;
  bool paintWithinBudget_ = true;
  bool videoUp_ = false, audioUp_ = false, mixerLoaded_ = false, mixerOpen_ = false;
  SDL_Window *window_ = nullptr;
  SDL_Surface *surface_ = nullptr; // headless: what the software renderer draws into
  SDL_Renderer *renderer_ = nullptr;
  SDL_Texture *frame_ = nullptr; // the game's picture; kept after presenting
  // With SDL's software renderer and the view filling the window (or the headless surface),
  // the frame is drawn straight into the window's pixels instead, where the executor blends
  // most draws itself; nothing is copied to present it. frame_ is then null.
  bool direct_ = false;
  SDL_Surface *drawnInto_ = nullptr; // the window's surface the last frame was drawn into
  SDL_Rect view_{0, 0, 0, 0};        // where the frame sits in the window's pixels
  bool drawn_ = false;
  bool fresh_ = false; // drawn since the last present, or the window wants its pixels again
  bool drawnFinal_ = false, shownFinal_ = false; // every picture at its final pixels
  // The window's pixels: what SDL's software renderer presented stays in the window's surface,
  // so a present copies only the parts repainted since; after a window event, all of it.
  bool windowKeeps_ = false, windowWhole_ = true;
  std::vector<PixelRect> unpresented_;
  std::vector<SDL_Rect> shownParts_; // the same, in the window's pixels
  bool closed_ = false;
  bool minimised_ = false;
  bool iconSet_ = false;
  std::string audioDir_; // the content folder the sound opens on, after the first frame
  bool audioTried_ = false;
  int framesUnheard_ = 0; // drawn frames before the sound opened
  static constexpr int kFramesBeforeSound = 30;
  std::string silentBecause_;
  std::unique_ptr<SdlExecutor> executor_;
  std::unique_ptr<DrawRecorder> recorder_; // skips frames that draw what the last one drew
  std::unique_ptr<SceneDrawer> drawer_;
  Uint64 nextFrame_ = 0;
  // For the painting budget: when this frame began (its pump), what the last frame took up to
  // its present, and of that what painting pictures took, in ms; the frame rate's period.
  Uint64 frameBegan_ = 0;
  double busyMs_ = 0, paintedMs_ = 0, periodMs_ = 1000.0 / 60;
  Fingers fingers_;              // touches by finger id
  SDL_Haptic *haptic_ = nullptr; // the first rumble device, if any
};

SdlBackend::~SdlBackend() {
  if (haptic_) {
    Haptics::buzzer = nullptr;
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  if (window_)
    Clipboard::write = nullptr;
  if (mixerOpen_) {
    // Sources still alive fall back to the silent device, which needs no mixer.
    Audio::setDevice(nullptr);
    Mixer().CloseAudio();
  }
  if (mixerLoaded_)
    Mixer().Quit();
  if (audioUp_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  drawer_.reset();
  recorder_.reset();
  executor_.reset();
  if (frame_)
    SDL_DestroyTexture(frame_);
  if (renderer_)
    SDL_DestroyRenderer(renderer_);
  if (surface_)
    SDL_FreeSurface(surface_);
  if (window_)
    SDL_DestroyWindow(window_);
  if (videoUp_)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlBackend::launch(const BackendOptions &o) {
  if (o.headless || launched_)
    return;
  SDL_SetMainReady();
  launched_ = true;
  launchFailed_ = !openWindow(o, launchError_);
  // The image and font libraries load once the backdrop shows (beside the window's opening,
  // they held it up): the first picture decoded and the first text wait for them.
  DrawLibraries::startLoading();
}

bool SdlBackend::open(const BackendOptions &o, std::string &error) {
  headless_ = o.headless;
  drawEveryFrame_ = o.drawEveryFrame;
  paintWithinBudget_ = o.paintWithinBudget;
  if (launched_ && !headless_) {
    if (launchFailed_) {
      error = launchError_;
      return false;
    }
  } else {
    SDL_SetMainReady();
    if (!(headless_ ? openHeadless(o, error) : openWindow(o, error)))
      return false;
  }
  if (!makeDrawing(o.contentDir, error))
    return false;
  if (!headless_) {
    // The sound opens once the first frame is up (loading the mixer takes a few frames' time);
    // music started before then plays from when it opens.
    audioDir_ = o.contentDir;
    // Where a share puts its message and the picture's path on a desktop.
    Clipboard::write = [](const std::string &text) { SDL_SetClipboardText(text.c_str()); };
  }
  return true;
}

// A wrong tap buzzes where there is something to buzz (a pad, a phone under SDL); most
// desktops have none, and then nothing is said.
void SdlBackend::openHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
    return;
  if (SDL_NumHaptics() > 0)
    haptic_ = SDL_HapticOpen(0);
  if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
    SDL_HapticClose(haptic_);
    haptic_ = nullptr;
  }
  if (!haptic_) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return;
  }
  Haptics::buzzer = [h = haptic_](float seconds) {
    SDL_HapticRumblePlay(h, 0.6f, static_cast<Uint32>(seconds * 1000));
  };
}

bool SdlBackend::openWindow(const BackendOptions &o, std::string &error) {
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
    error = "no display found; use --headless, or SDL_VIDEODRIVER=offscreen for a window "
            "without a screen";
    return false;
  }
  // A mouse stays a mouse and a finger a finger, so no click arrives twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // back is Escape, not "leave"
  // A small window needs no compositor bypass, which makes some desktops flicker.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  videoUp_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Plovrantis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  renderer_ = MakeFastestRenderer(window_);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  // The backdrop at once, as a phone shows its launch screen, while the first frame is made.
  clearToBackdrop();
  SDL_RenderPresent(renderer_);
  SDL_RendererInfo info;
  windowKeeps_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                 std::string(info.name) == "software";
  return true;
}

void SdlBackend::clearToBackdrop() {
  SDL_SetRenderDrawColor(renderer_, 2, 48, 71, 255);
  SDL_RenderClear(renderer_);
}

bool SdlBackend::openHeadless(const BackendOptions &o, std::string &error) {
  // No window and no video driver: a software renderer on a plain surface.
  int w = o.sizeGiven ? o.width : 720, h = o.sizeGiven ? o.height : 1280;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_)
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error = std::string("cannot draw offscreen: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Sound libraries (ALSA above all) print their own lines when there is no card; the player
// gets ours instead, once.
class QuietStderr {
public:
  QuietStderr() : saved_(dup(2)) {
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0)
      dup2(null, 2);
    if (null >= 0)
      close(null);
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr &) = delete;
  QuietStderr &operator=(const QuietStderr &) = delete;

private:
  int saved_;
};

constexpr int kSoundRate = 22050;

void SdlBackend::openAudio(const std::string &contentDir) {
  std::string why;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    audioUp_ = true;
    mixerLoaded_ = MixerLibrary::load(why) != nullptr;
  }
  if (mixerLoaded_) {
    Mixer().Init(MIX_INIT_OGG);
    // Mixed at the sounds' own rate (tools/sounds.py makes them all 22050 Hz): at 44100 the
    // mixer resampled the music as it played, most of the sound's CPU, for no sound it has.
    // 512 frames keep the latency of 1024 at 44100.
    if (Mixer().OpenAudio(kSoundRate, MIX_DEFAULT_FORMAT, 2, 512) != 0)
      why = Mix_GetError();
    else
      mixerOpen_ = true;
  }
  if (mixerOpen_)
    Audio::setDevice(std::make_unique<SdlAudio>(contentDir));
  else
    silentBecause_ = why;
}

bool SdlBackend::makeDrawing(const std::string &contentDir, std::string &error) {
  DrawLibraries::startLoading();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  executor_ = std::make_unique<SdlExecutor>(renderer_, contentDir);
  recorder_ = std::make_unique<DrawRecorder>(*executor_);
  drawer_ = std::make_unique<SceneDrawer>(*recorder_, contentDir);
  drawer_->setWatched(!headless_ && paintWithinBudget_);
  fitView();
  if (!frame_ && !direct_) {
    error = std::string("cannot make the frame to draw into: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlBackend::setWindowIcon() {
  Raster r(64, 64);
  PictureKinds::paint("globe", 0, r, *executor_);
  if (SDL_Surface *icon = ToSurface(r.toPixels())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
}

// The frame is the window's pixels, kept portrait: a window wider than 9:16 shows the game
// in a centred 9:16 column (platform/ViewFit.hpp).
void SdlBackend::fitView() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    return;
  ViewRect fit = FitView(w, h);
  SDL_Rect v{fit.x, fit.y, fit.w, fit.h};
  SDL_Surface *into = directSurface();
  bool direct = into && v.x == 0 && v.y == 0 && v.w == into->w && v.h == into->h &&
                into->format->BytesPerPixel == 4;
  if ((frame_ || direct_) && direct == direct_ && v.x == view_.x && v.y == view_.y &&
      v.w == view_.w && v.h == view_.h)
    return;
  view_ = v;
  if (frame_)
    SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  direct_ = direct;
  if (!direct_) {
    frame_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, v.w, v.h);
    // The frame is opaque: copied to the window, not blended (in software, most of a present).
    if (frame_)
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  }
  drawn_ = false;
  windowWhole_ = true;
  if (recorder_) {
    // The frame texture keeps its pixels, so changed frames repaint only what changed.
    recorder_->setTarget(v.w, v.h);
    recorder_->redraw();
  }
  Screen::setSize(v.w, v.h);
  Screen::setOrigin(v.x, v.y);
}

Vec2 SdlBackend::fromWindow(float x, float y) const {
  // Window points to drawable pixels (they differ on high-density screens), then to the view.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  float px = x * pw / std::max(ww, 1), py = y * ph / std::max(wh, 1);
  return {Clamp(px - view_.x, 0.0f, static_cast<float>(view_.w)),
          Clamp(py - view_.y, 0.0f, static_cast<float>(view_.h))};
}

bool SdlBackend::pump() {
  if (headless_)
    return true;
  frameBegan_ = SDL_GetPerformanceCounter();
  SDL_Event e;
  while (SDL_PollEvent(&e))
    handle(e);
  // Minimised, the game stops as a phone app is suspended: no frame runs, so no bar moves and
  // nothing plays, until the window is back.
  if (minimised_ && !closed_) {
    if (mixerOpen_) {
      Mixer().Pause(-1);
      Mixer().PauseMusic();
    }
    while (minimised_ && !closed_)
      if (SDL_WaitEventTimeout(&e, 250))
        handle(e);
    if (mixerOpen_) {
      Mixer().Resume(-1);
      Mixer().ResumeMusic();
    }
    nextFrame_ = 0; // the pacing starts afresh
  }
  fitView();
  return !closed_;
}

void SdlBackend::handle(const SDL_Event &e) {
  switch (e.type) {
  case SDL_QUIT:
    closed_ = true;
    break;
  case SDL_RENDER_TARGETS_RESET:
  case SDL_RENDER_DEVICE_RESET:
    // The frame's pixels may be gone: draw it again.
    if (recorder_)
      recorder_->redraw();
    fresh_ = windowWhole_ = true;
    break;
  case SDL_WINDOWEVENT:
    fresh_ = windowWhole_ = true; // shown, exposed, resized: the window gets the frame again
    if (e.window.event == SDL_WINDOWEVENT_CLOSE)
      closed_ = true;
    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
      focus(true);
    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      focus(false);
    else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
      minimised_ = true;
    else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
             e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
      minimised_ = false;
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    // Mouse events made up from touches: the finger events already said it.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
      break;
    pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Down : InputEvent::Kind::Up,
            fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    break;
  case SDL_MOUSEMOTION:
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      pointer(InputEvent::Kind::Move,
              fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    break;
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
      break; // a touch made up from the mouse: the mouse events already said it
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Finger positions are 0..1 of the window, not pixels.
    Vec2 at = fromWindow(e.tfinger.x * ww, e.tfinger.y * wh);
    if (e.type == SDL_FINGERDOWN)
      fingers_.down(e.tfinger.fingerId, at);
    else if (e.type == SDL_FINGERMOTION)
      fingers_.move(e.tfinger.fingerId, at);
    else
      fingers_.up(e.tfinger.fingerId, at);
    break;
  }
  case SDL_KEYDOWN:
    if (e.key.repeat)
      break;
    if (e.key.keysym.sym == SDLK_ESCAPE)
      key(InputKey::Escape);
    else if (e.key.keysym.sym == SDLK_AC_BACK)
      key(InputKey::Back);
    else if (e.key.keysym.sym == SDLK_SPACE)
      key(InputKey::Space);
    else if (e.key.keysym.sym == SDLK_BACKSPACE)
      key(InputKey::Backspace);
    else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
      key(InputKey::Enter);
    break;
  case SDL_TEXTINPUT: {
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.text = e.text.text;
    InputFeed::feed(typed);
    break;
  }
  default:
    break;
  }
}

SDL_Surface *SdlBackend::directSurface() {
  if (headless_)
    return surface_;
  return windowKeeps_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlBackend::draw() {
  SDL_Surface *into = nullptr;
  if (direct_) {
    into = directSurface();
    if (!into || into->w != view_.w || into->h != view_.h) {
      fitView(); // the window's pixels changed size since
      into = direct_ ? directSurface() : nullptr;
    }
    if (into != drawnInto_) {
      // A new surface holds none of the last frame.
      if (recorder_)
        recorder_->redraw();
      windowWhole_ = true;
      drawnInto_ = into;
    }
  }
  if (!drawer_ || (!frame_ && !into))
    return;
  SDL_SetRenderTarget(renderer_, into ? nullptr : frame_);
  executor_->drawInto(into);
  // Headless, each draw is a picture wanted whole at once (a screenshot).
  if (!headless_ && paintWithinBudget_)
    drawer_->setPaintBudget(paintBudget());
  drawer_->draw();
  paintedMs_ = drawer_->paintedMs();
  if (drawEveryFrame_)
    recorder_->redraw();
  // A frame that draws just what the last one drew leaves the frame's pixels as they are.
  if (recorder_->finish()) {
    fresh_ = true;
    const std::vector<PixelRect> &parts = recorder_->repainted();
    unpresented_.insert(unpresented_.end(), parts.begin(), parts.end());
    drawnFinal_ = drawer_->finalPixels();
  }
  executor_->drawInto(nullptr);
  // Back to the window, whose size the renderer reports only while it is the target: a frame
  // at rest is not presented, and the next one's view and input must see the window's pixels.
  SDL_SetRenderTarget(renderer_, nullptr);
  drawn_ = true;
}

double SdlBackend::paintBudget() const {
  // The first frame: nothing of it is on screen yet (the window shows the launch backdrop)
  // and nothing moves, so it comes with every picture at its own size.
  if (!drawn_)
    return std::numeric_limits<double>::infinity();
  if (drawnFinal_)
    return SceneDrawer::kWatchedPaintMs;
  // Pictures on their way: the time the frame leaves over, as long as the last one took
  // beside its painting, with a millisecond to spare.
  return std::max(SceneDrawer::kWatchedPaintMs, periodMs_ - (busyMs_ - paintedMs_) - 1);
}

void SdlBackend::present(int targetFrameRate) {
  if (!window_)
    return;
  // At rest nothing is presented: the window still shows the last frame.
  if (fresh_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    shownParts_.clear();
    if (direct_) {
      // The frame is the window's pixels already.
      SDL_RenderFlush(renderer_);
      for (const PixelRect &r : unpresented_)
        shownParts_.push_back({r.x, r.y, r.w, r.h});
      if (windowWhole_)
        SDL_UpdateWindowSurface(window_);
      else
        SDL_UpdateWindowSurfaceRects(window_, shownParts_.data(),
                                     static_cast<int>(shownParts_.size()));
    } else if (windowWhole_ || !windowKeeps_) {
      clearToBackdrop();
      if (frame_)
        SDL_RenderCopy(renderer_, frame_, nullptr, &view_);
    } else if (frame_) {
      // Only the repainted parts go to the window and on to the screen: a present of the
      // whole window would copy every pixel of it to the display each frame.
      for (const PixelRect &r : unpresented_) {
        SDL_Rect from{r.x, r.y, r.w, r.h}, to{view_.x + r.x, view_.y + r.y, r.w, r.h};
        SDL_RenderCopy(renderer_, frame_, &from, &to);
        shownParts_.push_back(to);
      }
    }
    if (!direct_ && (windowWhole_ || !windowKeeps_)) {
      SDL_RenderPresent(renderer_);
    } else if (!direct_) {
      SDL_RenderFlush(renderer_);
      SDL_UpdateWindowSurfaceRects(window_, shownParts_.data(),
                                   static_cast<int>(shownParts_.size()));
    }
    shownFinal_ = drawnFinal_;
    fresh_ = windowWhole_ = false;
    unpresented_.clear();
    if (!iconSet_) {
      // Painted once the first frame is up: nothing on the first screen waits for it. The
      // rumble too: its devices are looked for through a library SDL opens, which waits while
      // the image and font libraries load.
      setWindowIcon();
      openHaptics();
      iconSet_ = true;
    }
  }

  // The sound opens once the frame shows every picture finished (the home's pictures are
  // painted over its first few frames), or after half a second of frames if one never is.
  if (drawn_ && !audioDir_.empty() && !audioTried_ &&
      (shownFinal_ || ++framesUnheard_ >= kFramesBeforeSound)) {
    audioTried_ = true;
    openAudio(audioDir_);
    if (!mixerOpen_)
      std::fprintf(stderr, "plovrantis: no sound device (%s); playing silent\n",
                   silentBecause_.c_str());
  }

  // Pace to the frame rate ourselves: the software renderer does not wait for the screen.
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / static_cast<Uint64>(targetFrameRate > 0 ? targetFrameRate : 60);
  Uint64 now = SDL_GetPerformanceCounter();
  periodMs_ = 1000.0 * static_cast<double>(period) / static_cast<double>(freq);
  if (frameBegan_ != 0)
    busyMs_ = 1000.0 * static_cast<double>(now - frameBegan_) / static_cast<double>(freq);
  if (nextFrame_ == 0 || now > nextFrame_ + period)
    nextFrame_ = now; // first frame, or far behind: start counting afresh
  nextFrame_ += period;
  // One sleep to the frame's time, no spinning on the last millisecond: the thread's timer
  // is far finer than a frame.
  if ((now = SDL_GetPerformanceCounter()) < nextFrame_)
    std::this_thread::sleep_for(
        std::chrono::duration<double>(static_cast<double>(nextFrame_ - now) / freq));
}

double SdlBackend::repainted() const {
  if (!recorder_ || view_.w <= 0 || view_.h <= 0)
    return 0;
  double area = 0;
  for (const PixelRect &r : recorder_->repainted())
    area += static_cast<double>(r.w) * r.h;
  return area / (static_cast<double>(view_.w) * view_.h);
}

bool SdlBackend::writePng(const std::string &path, std::string &error) {
  if (!frame_ && !direct_) {
    error = "nothing to draw into";
    return false;
  }
  if (!drawn_)
    draw();
  SDL_Texture *before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_); // null: drawn straight into the window's pixels
  std::vector<unsigned char> pixels(static_cast<size_t>(view_.w) * view_.h * 4);
  int rc =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), view_.w * 4);
  SDL_SetRenderTarget(renderer_, before);
  if (rc != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // The frame is opaque; what the blending left in alpha is not part of the picture.
  for (size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 255;
  if (!stbi_write_png(path.c_str(), view_.w, view_.h, 4, pixels.data(), view_.w * 4)) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

} // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

} // namespace plv
