// The browser build's main: called by the page once the content is in the file system, with
// the page address's options as arguments (?trace, ?seed=N, ?lang=fr, ?scene=Levels, ...).
// It sets the game up, then returns; the page's animation frames run it from there.
#include "app/AutoPlayer.hpp"
#include "app/Options.hpp"
#include "app/Startup.hpp"
#include "platform/Clipboard.hpp"
#include "platform/Engine.hpp"
#include "platform/Haptics.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "platform/web/LocalStore.hpp"
#include "platform/web/WebBackend.hpp"
#include "platform/web/WebHttp.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

namespace plv {
namespace {

// A frame longer than this (a tab in the background, a debugger) counts as this long, so
// coming back never spends a bar's time at once.
constexpr double kLongestFrameSeconds = 0.1;

EM_JS(void, plv_fail, (const char *text), { Plv.fail(UTF8ToString(text)); });
EM_JS(void, plv_page_note, (const char *text), { Plv.note(UTF8ToString(text)); });
EM_JS(void, plv_open_url, (const char *url), { Plv.openUrl(UTF8ToString(url)); });
EM_JS(bool, plv_can_vibrate, (), { return !!navigator.vibrate; });
EM_JS(void, plv_vibrate, (int ms), { navigator.vibrate(ms); });
EM_JS(void, plv_share, (const char *text, const char *picture),
      { Plv.share(UTF8ToString(text), UTF8ToString(picture)); });

struct Game {
  std::unique_ptr<Backend> backend;
  AutoPlayer player;
  bool autoplay = false;
  double last = 0;
};
Game *game = nullptr;

void frame() {
  double now = emscripten_get_now();
  double dt = std::clamp((now - game->last) / 1000.0, 0.0, kLongestFrameSeconds);
  game->last = now;
  game->backend->pump();
  if (game->autoplay)
    game->player.step();
  World::get().frame(static_cast<float>(dt));
}

// Hidden (another tab, the phone locked): the game stops as a phone app is suspended.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent *e, void *) {
  World::get().broadcastFocus(!e->hidden);
  if (e->hidden) {
    emscripten_pause_main_loop();
  } else {
    game->last = emscripten_get_now();
    emscripten_resume_main_loop();
  }
  return false;
}

int start(const std::vector<std::string> &args) {
  Options o;
  std::string error = Options::parse(args, o);
  StartPlace place;
  place.contentDir = "content";
  place.dataDir = "/data";
  place.openStore = [](const std::string &) { return std::make_unique<LocalStore>("plovrantis:"); };
  place.clockSeed = static_cast<uint64_t>(emscripten_get_now() * 1000);
  if (error.empty())
    StartGame(o, place, error);
  if (!error.empty()) {
    std::fprintf(stderr, "plovrantis: %s\n", error.c_str());
    plv_fail(error.c_str());
    return 2;
  }
  // A page cannot close itself: leaving goes to the home scene.
  Application::canQuit = false;
  // Entries set aside as the store opened are told in the language just chosen.
  if (auto *local = dynamic_cast<LocalStore *>(&PlayerPrefs::store()); local && local->setAside())
    plv_page_note(MessageCatalogue::text(tr("notice.store_set_aside")).c_str());
  Trace::toStdout = o.trace;
  // The world boards' requests go by fetch.
  Http::use(std::make_unique<WebHttp>());
  Application::urlOpener = [](const std::string &url) { plv_open_url(url.c_str()); };
  // A phone's browser that can vibrate does so on a wrong tap, as the desktop's rumble does.
  if (plv_can_vibrate())
    Haptics::buzzer = [](float seconds) { plv_vibrate(static_cast<int>(seconds * 1000)); };
  // The share's stand-in hands over the message and, on its last line, the picture it wrote:
  // the browser's share sheet takes both, or the message is copied and the picture offered.
  Clipboard::tellsShares = true;
  Clipboard::write = [](const std::string &text) {
    size_t cut = text.rfind('\n');
    std::string message = cut == std::string::npos ? text : text.substr(0, cut);
    std::string picture = cut == std::string::npos ? "" : text.substr(cut + 1);
    plv_share(message.c_str(), picture.c_str());
  };

  game = new Game;
  game->autoplay = o.autoplay;
  game->backend = MakeWebBackend();
  BackendOptions bo;
  bo.contentDir = "content";
  game->backend->open(bo, error);
  Backend *backend = game->backend.get();
  DrawWith(backend, false);
  emscripten_set_visibilitychange_callback(nullptr, false, onVisibility);
  World::get().loadSceneNow(o.scene);
  game->last = emscripten_get_now();
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}

} // namespace
} // namespace plv

// The page says how a share went: 1 shared, 2 message copied and picture downloaded, 3 picture
// downloaded, 4 message copied; the player is told so in the game's language.
extern "C" EMSCRIPTEN_KEEPALIVE void plv_share_done(int how) {
  using namespace plv;
  const char *key = how == 1   ? "share.shared"
                    : how == 2 ? "share.copied_downloaded"
                    : how == 3 ? "share.downloaded"
                    : how == 4 ? "share.copied"
                               : nullptr;
  if (key)
    Notice::Show(MessageCatalogue::text(tr(key)));
}

// Where a finger would touch the object of this name: canvas pixels packed as x << 16 | y,
// or -1 while it is not on screen or a button there would not take the touch. The browser
// test reads it to tap like a player who looks at the screen; it changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE int plv_where(const char *name) {
  using namespace plv;
  GameObject *o = GameObject::Find(name);
  if (!o || !o->activeInHierarchy() || o->destroyPending())
    return -1;
  Vec2 p;
  if (auto *rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->worldRect();
    p = Canvas::toScreen(r.center());
    auto *b = o->GetComponent<Button>();
    if (r.w <= 1 || r.h <= 1 || (b && (!b->interactable || ButtonAt(p) != b)))
      return -1;
  } else if (Camera *cam = Camera::main()) {
    p = cam->WorldToScreenPoint(o->transform.position());
  } else {
    return -1;
  }
  int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  if (x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height())
    return -1;
  return x << 16 | y;
}

int main(int argc, char **argv) {
  return plv::start(std::vector<std::string>(argv + 1, argv + argc));
}
