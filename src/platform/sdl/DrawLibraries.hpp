// DrawLibraries: SDL_image's and SDL_ttf's functions, looked up at run time. The two bring
// some twenty libraries of their own (the picture formats', FreeType, HarfBuzz with GLib),
// which the loader took before main; loaded on a thread of their own while the window opens,
// they no longer hold up its backdrop or the first frame.
#pragma once

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

namespace plv {

struct DrawLibraries {
  decltype(&::IMG_Init) IMG_Init;
  decltype(&::IMG_Load_RW) IMG_Load_RW;
  decltype(&::TTF_Init) TTF_Init;
  decltype(&::TTF_OpenFontRW) TTF_OpenFontRW;
  decltype(&::TTF_CloseFont) TTF_CloseFont;
  decltype(&::TTF_SetFontHinting) TTF_SetFontHinting;
  decltype(&::TTF_FontHeight) TTF_FontHeight;
  decltype(&::TTF_FontLineSkip) TTF_FontLineSkip;
  decltype(&::TTF_GlyphMetrics32) TTF_GlyphMetrics32;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended;

  // Starts loading both on a thread of their own, once.
  static void startLoading();
  // Both loaded and started (TTF_Init, IMG_Init) for the whole run, waiting for
  // startLoading's thread or loading them here; null, with the reason, when one of them or one
  // of its functions is missing or the font library does not start.
  static const DrawLibraries *get(std::string &why);
};

// The loaded table; only once get() has given one.
const DrawLibraries &DrawLibs();

} // namespace plv
