// Content pictures as the desktop executor scales them: a palette picture (the flags), kept a
// byte a pixel and halved through its colours, comes out as the same picture decoded in full.
#include "platform/sdl/PictureData.hpp"
#include "platform/sdl/SdlExecutor.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include <algorithm>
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
      } sizes[] = {{90, 60, 0}, {71, 47, 0}, {181, 120, 8}, {45, 30, 0}, {500, 333, 0}};
      for (const Size &s : sizes)
        EXPECT_EQ(drawn(ex, r, std::string(flag) + ".png", s.w, s.h, s.corner),
                  drawn(ex, r, name, s.w, s.h, s.corner))
            << flag << " at " << s.w << " x " << s.h;
      // Halved on from the copy kept for an earlier size (once halved for 181 x 120, four
      // times for 45 x 30), as halved from the file by an executor that kept nothing.
      SdlExecutor fresh(r, dir.string());
      ex.fileTexture(std::string(flag) + ".png", 181, 120, 8);
      EXPECT_EQ(drawn(ex, r, std::string(flag) + ".png", 45, 30, 0),
                drawn(fresh, r, std::string(flag) + ".png", 45, 30, 0))
          << flag;
      SDL_FreeSurface(full);
      SDL_FreeSurface(loaded);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  fs::remove_all(dir);
}

// A flag drawn small is read from its shipped quarter (content/quarters/flags, made by
// tools/quarters.py) instead of the full flag: every flag comes out as halved from the full
// one, byte for byte, at the sizes the home draws it (bunting at 405 and 1080 wide).
TEST(SdlExecutor, EveryFlagsQuarterGivesThePixelsOfTheFullFlagHalved) {
  fs::path dir = fs::temp_directory_path() / ("plv-quarters-" + std::to_string(getpid()));
  fs::create_directories(dir / "flags");
  fs::path flags = fs::path(PLV_CONTENT_DIR) / "flags";
  int flagsSeen = 0;
  for (const auto &e : fs::directory_iterator(flags))
    if (e.path().extension() == ".png") {
      fs::create_symlink(e.path(), dir / "flags" / e.path().filename());
      ++flagsSeen;
      EXPECT_TRUE(fs::exists(fs::path(PLV_CONTENT_DIR) / "quarters/flags" / e.path().filename()))
          << e.path().filename() << ": tools/make-content.sh flags";
    }
  EXPECT_EQ(flagsSeen, 50);
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor shipped(r, PLV_CONTENT_DIR), whole(r, dir.string());
    for (const auto &e : fs::directory_iterator(flags)) {
      if (e.path().extension() != ".png")
        continue;
      std::string key = "flags/" + e.path().filename().string();
      DrawExecutor::File f = whole.file(key);
      ASSERT_EQ(f.state, DrawExecutor::File::State::Ready) << key;
      for (int w : {45, 60, 90, 161}) {
        int h = std::max(1, w * f.h / f.w);
        EXPECT_EQ(drawn(shipped, r, key, w, h, 8), drawn(whole, r, key, w, h, 8))
            << key << " at " << w << " x " << h;
      }
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  fs::remove_all(dir);
}

// A PNG chunk: length, type, data and the CRC of type and data.
std::string chunk(const std::string &type, const std::string &data) {
  auto be32 = [](unsigned long v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
      b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    return b;
  };
  std::string body = type + data;
  unsigned long crc =
      crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()));
  return be32(data.size()) + body + be32(crc);
}

// A well-formed 64 x 64 RGBA PNG whose pixel data inflates to `inflated` bytes.
std::string pngInflatingTo(size_t inflated) {
  std::string ihdr("\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0", 13);
  std::string raw(inflated, '\0');
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
            reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) +
         chunk("IEND", "");
}

TEST(SdlExecutor, APictureWhoseDataInflatesPastItsSizeIsRefusedWithOneLine) {
  fs::path dir = fs::temp_directory_path() / ("plv-inflate-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // Exactly what 64 x 64 RGBA holds (a filter byte a row), and far more.
  std::ofstream(dir / "honest.png", std::ios::binary) << pngInflatingTo(64 * (1 + 64 * 4));
  std::ofstream(dir / "bomb.png", std::ios::binary) << pngInflatingTo(size_t{32} << 20);
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor ex(r, dir.string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ex.file("honest.png").state, DrawExecutor::File::State::Ready);
    EXPECT_NE(ex.file("bomb.png").state, DrawExecutor::File::State::Ready);
    EXPECT_EQ(ex.fileTexture("bomb.png", 64, 64, 0).id, 0u) << "drawn as nothing";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("picture bomb.png holds pixel data that inflates past 16448 bytes for 64 "
                        "x 64 pixels; not drawn"),
              std::string::npos)
        << said;
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  fs::remove_all(dir);
}

// The texture's pixels drawn on black and read back.
std::vector<Uint32> drawnTexture(SdlExecutor &ex, SDL_Renderer *r, DrawExecutor::TextureId id,
                                 int w, int h) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  ex.quad(id, nullptr, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, false, {1, 1, 1, 1},
          false, true);
  std::vector<Uint32> px(static_cast<size_t>(w) * h);
  SDL_Rect all{0, 0, w, h};
  EXPECT_EQ(SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0);
  return px;
}

// The home's first frame has its file pictures made on a thread of their own: each texture
// comes at once and, once settled, holds what one made at once holds, opaque or not; one that
// is refused is no texture, as before, and the kept copies they leave serve later sizes alike.
TEST(SdlExecutor, PicturesMadeAsideGiveTheTexturesOfPicturesMadeAtOnce) {
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 820, 560, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor aside(r, PLV_CONTENT_DIR), atOnce(r, PLV_CONTENT_DIR);
    // The bunting's flags from their quarters, the demonstration board's stretched from the
    // full file, rounded or not, a picture drawn twice in a frame, and a missing one.
    struct Ask {
      const char *path;
      int w, h, corner;
    } asks[] = {{"flags/fr.png", 161, 107, 8}, {"flags/it.png", 161, 107, 0},
                {"flags/br.png", 154, 103, 8}, {"flags/fr.png", 800, 533, 4},
                {"flags/us.png", 60, 40, 0},   {"pictures/au.png", 300, 200, 12},
                {"flags/us.png", 60, 40, 0},   {"flags/none.png", 64, 64, 0}};
    std::vector<DrawExecutor::Texture> made;
    testing::internal::CaptureStderr();
    for (const Ask &a : asks) {
      made.push_back(aside.fileTextureAside(a.path, a.w, a.h, a.corner));
      EXPECT_FALSE(made.back().opaque) << a.path << " said opaque before it is made";
    }
    std::vector<DrawExecutor::TextureId> opaque = aside.settleFiles();
    testing::internal::GetCapturedStderr();
    for (size_t i = 0; i < std::size(asks); ++i) {
      const Ask &a = asks[i];
      DrawExecutor::Texture once = atOnce.fileTexture(a.path, a.w, a.h, a.corner);
      ASSERT_EQ(made[i].id != 0, once.id != 0) << a.path;
      if (!once.id)
        continue;
      EXPECT_EQ(made[i].w, once.w);
      EXPECT_EQ(made[i].h, once.h);
      EXPECT_EQ(std::count(opaque.begin(), opaque.end(), made[i].id) == 1, once.opaque) << a.path;
      EXPECT_EQ(drawnTexture(aside, r, made[i].id, a.w, a.h),
                drawnTexture(atOnce, r, once.id, a.w, a.h))
          << a.path << " at " << a.w << " x " << a.h;
    }
    // Nothing left to settle; a later size halves on from what the thread kept.
    EXPECT_TRUE(aside.settleFiles().empty());
    EXPECT_EQ(drawn(aside, r, "flags/fr.png", 45, 30, 0),
              drawn(atOnce, r, "flags/fr.png", 45, 30, 0));
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Every picture the game ships passes, palette and interlaced ones among them.
TEST(SdlExecutor, EveryShippedPictureInflatesWithinItsSize) {
  int checked = 0;
  for (const char *folder : {"flags", "quarters/flags", "pictures"})
    for (const auto &e : fs::directory_iterator(fs::path(PLV_CONTENT_DIR) / folder)) {
      if (e.path().extension() != ".png")
        continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(PictureData::problem(bytes.str()), "") << e.path();
      ++checked;
    }
  EXPECT_GT(checked, 50);
}

// A see-through disc (the adverts' icon plates) on an odd side: its four corners meet without
// overlapping, so no lighter cross runs through its middle.
TEST(SdlExecutor, ASeeThroughDiscOnAnOddSideHasNoSeam) {
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor ex(r, fs::temp_directory_path().string());
    for (int side : {123, 121, 57}) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      const float s = static_cast<float>(side);
      ex.roundRect({10, 10, s, s}, s / 2, {1, 1, 1, 0.25f});
      std::vector<Uint32> px(160 * 160);
      ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 160 * 4), 0);
      const int mid = 10 + side / 2;
      // Along the middle row and column, a few pixels either side of the centre line.
      for (int k = -side / 4; k <= side / 4; ++k) {
        EXPECT_EQ(px[mid * 160 + mid + k] & 0xff, px[mid * 160 + mid + k + 1] & 0xff)
            << side << " row at " << k;
        EXPECT_EQ(px[(mid + k) * 160 + mid] & 0xff, px[(mid + k + 1) * 160 + mid] & 0xff)
            << side << " column at " << k;
      }
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// A scaled picture that moves under a clip gets a new cut copy every frame; what the frames
// after do not use must not pile up (a flag gliding in once held 30 MiB of them).
TEST(SdlExecutor, CutCopiesOfAMovingPictureStayBounded) {
  SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, 1200, 900, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer *r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    SdlExecutor ex(r, fs::temp_directory_path().string());
    Pixels picture{64, 64, std::vector<uint32_t>(64 * 64, 0xff3080c0u)};
    DrawExecutor::Texture t = ex.upload(picture);
    const PixelRect clip{0, 0, 600, 900};
    const std::size_t oneCopy = 1000u * 800 * 4; // cut to the target, not the clip
    for (int frame = 0; frame < 40; ++frame) {
      ex.clip(&clip);
      // 1000 × 800 from a 64 × 64 texture: scaled, and cut by the clip.
      ex.quad(t.id, nullptr, {static_cast<float>(frame), 50, 1000, 800}, 0, false, {1, 1, 1, 1},
              false, false);
      ex.clip(nullptr);
      ex.endFrame();
      EXPECT_LE(ex.keptCutBytes(), oneCopy + (4u << 20)) << "frame " << frame;
    }
    EXPECT_GT(ex.keptCutBytes(), 0u); // the copies are made, and the last one kept
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

} // namespace
} // namespace plv
