#include "platform/sdl/DrawLibraries.hpp"

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace plv {

namespace {

DrawLibraries table;
bool loaded = false;
std::string failure;
std::once_flag loading, started;

template <typename F> bool find(void *lib, const char *name, F &to) {
  to = reinterpret_cast<F>(dlsym(lib, name));
  if (!to)
    failure = std::string("no ") + name + " in its library";
  return to != nullptr;
}

void *open(const char *name) {
  // Never closed: fonts and decoded pictures live as long as the game.
  void *lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char *e = dlerror();
    failure = e ? e : std::string("cannot load ") + name;
  }
  return lib;
}

void load() {
  void *img = open("libSDL2_image-2.0.so.0");
  void *ttf = img ? open("libSDL2_ttf-2.0.so.0") : nullptr;
  DrawLibraries t{};
  loaded = img && ttf && find(img, "IMG_Init", t.IMG_Init) &&
           find(img, "IMG_Load_RW", t.IMG_Load_RW) && find(ttf, "TTF_Init", t.TTF_Init) &&
           find(ttf, "TTF_OpenFontRW", t.TTF_OpenFontRW) &&
           find(ttf, "TTF_CloseFont", t.TTF_CloseFont) &&
           find(ttf, "TTF_SetFontHinting", t.TTF_SetFontHinting) &&
           find(ttf, "TTF_FontHeight", t.TTF_FontHeight) &&
           find(ttf, "TTF_FontLineSkip", t.TTF_FontLineSkip) &&
           find(ttf, "TTF_GlyphMetrics32", t.TTF_GlyphMetrics32) &&
           find(ttf, "TTF_RenderUTF8_Blended", t.TTF_RenderUTF8_Blended);
  // Started once for the whole run, on this thread: whichever thread decodes or writes first
  // finds them ready.
  if (loaded && t.TTF_Init() != 0) {
    failure = std::string("cannot start the font library: ") + SDL_GetError();
    loaded = false;
  }
  if (!loaded)
    return;
  t.IMG_Init(IMG_INIT_PNG);
  table = t;
}

} // namespace

void DrawLibraries::startLoading() {
  std::call_once(started, [] {
    try {
      // Not waited for at exit: a run that draws nothing may end while it loads.
      std::thread([] { std::call_once(loading, load); }).detach();
    } catch (const std::system_error &) {
      // Loaded where they are first wanted.
    }
  });
}

const DrawLibraries *DrawLibraries::get(std::string &why) {
  // Waits for the thread when it is loading them.
  std::call_once(loading, load);
  if (!loaded) {
    why = failure;
    return nullptr;
  }
  return &table;
}

const DrawLibraries &DrawLibs() { return table; }

} // namespace plv
