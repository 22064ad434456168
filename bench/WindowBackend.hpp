// The drawing benchmarks draw into the game's own window and present it, as a player's frame
// does: SDL's offscreen driver when there is no display (its present copies the repainted
// parts into the window's pixels and stops there), the display's window when DISPLAY is set
// (an Xvfb: the copy to the screen is then the X server's work, outside the timed process).
#pragma once

#include "platform/sdl/SdlBackend.hpp"

#include <cstdlib>
#include <memory>
#include <string>

namespace plv {

// A window of w × h with the game's drawing in it (`windowed` false: the headless software
// renderer on a plain surface, no present, for the draw's share alone); null with the reason
// in `error`.
inline std::unique_ptr<Backend> OpenBenchWindow(int w, int h, bool drawEveryFrame, bool windowed,
                                                const std::string &contentDir, std::string &error) {
  const char *display = std::getenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto backend = MakeSdlBackend();
  BackendOptions o;
  o.headless = !windowed;
  o.sizeGiven = true;
  o.width = w;
  o.height = h;
  o.drawEveryFrame = drawEveryFrame;
  o.paintWithinBudget = false; // every picture at its final pixels from the first frame
  o.contentDir = contentDir;
  if (!backend->open(o, error))
    return nullptr;
  return backend;
}

// One frame as the player gets it: drawn, then presented (at a rate whose frame lasts no
// time, so the pacing never sleeps).
inline void DrawAndPresent(Backend &backend) {
  backend.draw();
  backend.present(1 << 30);
}

} // namespace plv
