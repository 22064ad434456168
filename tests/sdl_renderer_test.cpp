// Which renderer draws the window: SDL's software renderer wherever the accelerated one could
// only be a software GL, with the window's surface in plain memory.
#include "SdlGame.hpp"
#include "platform/sdl/RendererChoice.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace plv {
namespace {

TEST(RendererChoice, SoftwareRasterizersAreToldFromGpus) {
  struct Case {
    const char *glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

// Without a GL (the dummy driver), or when the player names it, the software renderer draws,
// able to draw into the frame's texture, and SDL keeps the window's pixels without a GL of its
// own behind them.
TEST(RendererChoice, WithNoGlTheSoftwareRendererDrawsIntoAPlainWindowSurface) {
  for (const char *asked : {static_cast<const char *>(nullptr), "software"}) {
    Env env;
    env.set("SDL_VIDEODRIVER", "dummy");
    env.set("SDL_RENDER_DRIVER", asked);
    env.set("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window *window = SDL_CreateWindow("Plovrantis", 0, 0, 405, 720, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer *renderer = MakeFastestRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
    EXPECT_STREQ(info.name, "software") << (asked ? asked : "(none asked)");
    EXPECT_NE(info.flags & SDL_RENDERER_TARGETTEXTURE, 0u);
    const char *hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_STREQ(hint ? hint : "(unset)", "0");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHints();
  }
}

} // namespace
} // namespace plv
