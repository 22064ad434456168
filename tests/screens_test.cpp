// The desktop's look, frame for frame: headless runs of the real game shot at fixed frames and
// compared with pictures taken before the drawing moved into the portable front
// (tests/data/screens, made at commit aa1d901 by the same command lines). A deliberate change
// of the look retakes them: tools/retake-screens.sh.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace plv {
namespace {

struct Shot {
  const char *name;
  const char *args;
  bool consentAnswered; // the home scene without its consent panel
};

// Kept in step with tools/retake-screens.sh.
const Shot kShots[] = {
    {"consent", "--window 405x720 --scene PlayField --frames 60 --seed 3", false},
    {"home", "--window 405x720 --scene PlayField --frames 120 --seed 3", true},
    // The home's first frame, as it was before its flags and its hidden screens were put off.
    {"home-first", "--window 405x720 --scene PlayField --frames 1 --seed 3", true},
    {"levels", "--window 405x720 --scene Levels --autoplay --frames 730 --seed 3", false},
    {"levels-720", "--scene Levels --autoplay --frames 730 --seed 3", false},
    {"quiz", "--window 405x720 --scene Levels --autoplay --frames 1260 --seed 3", false},
    {"complete", "--window 405x720 --scene Levels --autoplay --frames 1400 --seed 3", false},
    {"challenge", "--window 405x720 --scene Challenge --autoplay --frames 760 --seed 3", false},
};

// Most tolerated difference of a channel, and share of pixels that may differ at all.
constexpr int kChannelTolerance = 2;
constexpr double kDifferingShare = 0.001;

struct Png {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void *)> px{nullptr, stbi_image_free};
};

Png read(const std::string &path) {
  Png p;
  int n = 0;
  p.px.reset(stbi_load(path.c_str(), &p.w, &p.h, &n, 4));
  return p;
}

int run(const std::string &args) {
  std::string cmd = std::string(PLV_GAME_EXE) + " --headless " + args + " >/dev/null 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

// Pixels of `got` that differ from `want`, and the most a channel differs; -1 when the sizes
// differ.
std::pair<long, int> difference(const Png &want, const Png &got) {
  if (got.w != want.w || got.h != want.h)
    return {-1, 255};
  long differing = 0;
  int worst = 0;
  for (long i = 0; i < static_cast<long>(want.w) * want.h; ++i) {
    int d = 0;
    for (int c = 0; c < 4; ++c)
      d = std::max(d, std::abs(got.px.get()[i * 4 + c] - want.px.get()[i * 4 + c]));
    worst = std::max(worst, d);
    differing += d > 0;
  }
  return {differing, worst};
}

TEST(Screens, DesktopFramesMatchThePicturesTakenBeforeTheDrawingFrontMoved) {
  std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("plovrantis-screens-" + std::to_string(::getpid()));
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  std::string dir = tmp.string();
  for (const Shot &s : kShots) {
    SCOPED_TRACE(s.name);
    std::string data = dir + "/data-" + s.name, out = dir + "/" + s.name + ".png";
    if (s.consentAnswered) {
      ASSERT_EQ(run("--autoplay --frames 100 --data-dir " + data), 0);
    }
    ASSERT_EQ(run(std::string(s.args) + " --screenshot " + out + " --data-dir " + data), 0);
    Png want = read(std::string(PLV_SOURCE_DIR) + "/tests/data/screens/" + s.name + ".png");
    Png got = read(out);
    ASSERT_TRUE(want.px && got.px);
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    auto [differing, worst] = difference(want, got);
    EXPECT_LE(worst, kChannelTolerance);
    EXPECT_LE(differing, static_cast<long>(kDifferingShare * want.w * want.h));
  }
  std::filesystem::remove_all(tmp);
}

// The records screen's map is made when the screen first opens (or a second after the home
// comes up): tapped open at once, its card shows what it shows when opened after that second,
// the map's land dots there. (A headless run draws once, at its last frame: each is shot the
// same 28 frames after the tap.)
TEST(Screens, TheRecordsScreenOpenedAtOnceShowsItsMapAsWhenOpenedLater) {
  std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("plovrantis-records-" + std::to_string(::getpid()));
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  std::string dir = tmp.string();
  auto shoot = [&](int pressAt) {
    std::string name = std::to_string(pressAt);
    std::string data = dir + "/data-" + name, input = dir + "/input-" + name + ".txt";
    std::string out = dir + "/records-" + name + ".png";
    EXPECT_EQ(run("--autoplay --frames 100 --data-dir " + data), 0);
    if (std::FILE *f = std::fopen(input.c_str(), "w")) {
      std::fprintf(f, "%d press LeaderBoardButton\n", pressAt);
      std::fclose(f);
    }
    EXPECT_EQ(run("--window 405x720 --scene PlayField --seed 3 --frames " +
                  std::to_string(pressAt + 28) + " --input " + input + " --screenshot " + out +
                  " --data-dir " + data),
              0);
    return read(out);
  };
  Png atOnce = shoot(12), later = shoot(101);
  ASSERT_TRUE(atOnce.px && later.px);
  ASSERT_EQ(atOnce.w, 405);
  ASSERT_EQ(later.w, 405);
  // The card, inside its outline (the home behind it moves on meanwhile).
  long differing = 0, land = 0;
  for (int y = 25; y < 625; ++y)
    for (int x = 20; x < 386; ++x) {
      const unsigned char *p = atOnce.px.get() + (y * 405 + x) * 4;
      const unsigned char *q = later.px.get() + (y * 405 + x) * 4;
      differing += std::memcmp(p, q, 4) != 0;
      // The globe's green: the map's land, not only its sea.
      land +=
          std::abs(p[0] - 0x8a) <= 6 && std::abs(p[1] - 0xc9) <= 6 && std::abs(p[2] - 0x26) <= 6;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(land, 2000);
  std::filesystem::remove_all(tmp);
}

} // namespace
} // namespace plv
