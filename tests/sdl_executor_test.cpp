// Content pictures as the desktop executor scales them: a palette picture (the flags), kept a
// byte a pixel and halved through its colours, comes out as the same picture decoded in full.
#include "platform/sdl/SdlExecutor.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plv {
namespace {

namespace fs = std::filesystem;

// The executor's texture for `path` at w × h, drawn on black and read back.
std::vector<Uint32> drawn(SdlExecutor &ex, SDL_Renderer *r, const std::string &path, int w, int h,
                          int corner) {
  DrawExecutor::Texture t = ex.fileTexture(path, w, h, corner);
  EXPECT_NE(t.id, 0) << path;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  ex.quad(t.id, nullptr, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, false,
          {1, 1, 1, 1}, false, true);
  std::vector<Uint32> px(static_cast<size_t>(w) * h);
  SDL_Rect all{0, 0, w, h};
  EXPECT_EQ(SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0);
  return px;
}

TEST(SdlExecutor, APalettePictureScalesAsTheSamePictureDecodedInFull) {
  fs::path dir = fs::temp_directory_path() / ("plv-executor-" + std::to_string(getpid()));
  fs::create_directories(dir);
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 720, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor ex(r, dir.string());
    // 2-, 4- and 8-bit palettes (and one with partial alpha, which SDL_image decodes in
    // full); drawn far smaller (halved, then stretched), a little smaller (stretched only)
    // and with rounded corners.
    struct Flag {
      const char *name;
      bool palette;
    } flags[] = {{"fr", true}, {"jp", true}, {"br", true}, {"us", false}};
    for (auto [flag, indexed] : flags) {
      fs::path palette = fs::path(PLV_CONTENT_DIR) / "flags" / (std::string(flag) + ".png");
      SDL_Surface *loaded = IMG_Load(palette.c_str());
      ASSERT_NE(loaded, nullptr) << IMG_GetError();
      EXPECT_EQ(loaded->format->format == SDL_PIXELFORMAT_INDEX8, indexed) << flag;
      SDL_Surface *full = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      std::string name = std::string(flag) + "-full.png";
      ASSERT_EQ(IMG_SavePNG(full, (dir / name).c_str()), 0) << IMG_GetError();
      fs::copy_file(palette, dir / (std::string(flag) + ".png"));
      struct Size {
        int w, h, corner;
      } sizes[] = {{90, 60, 0}, {71, 47, 0}, {181, 120, 8}, {500, 333, 0}};
      for (const Size &s : sizes)
        EXPECT_EQ(drawn(ex, r, std::string(flag) + ".png", s.w, s.h, s.corner),
                  drawn(ex, r, name, s.w, s.h, s.corner))
            << flag << " at " << s.w << " x " << s.h;
      SDL_FreeSurface(full);
      SDL_FreeSurface(loaded);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  fs::remove_all(dir);
}

} // namespace
} // namespace plv
