// Sharing the challenge time with the desktop backend: the picture is what the software
// renderer draws, headless too, and a window's backend lends the share its clipboard.
#include "app/Runner.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "leaderboard/DailyBoard.hpp"
#include "platform/ScreenCapture.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "standins/DesktopJava.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace plv {
namespace {

class SdlChallenge : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    World::get().onDraw = nullptr;
    ScreenCapture::writer = nullptr;
    backend.reset();
  }
  void open(bool headless) {
    backend = MakeSdlBackend();
    BackendOptions o;
    o.headless = headless;
    o.contentDir = PLV_CONTENT_DIR;
    std::string error;
    ASSERT_TRUE(backend->open(o, error)) << error;
    Runner::drawWith(backend.get(), headless);
  }
  void win() {
    game.load("Challenge");
    game.seconds(1);
    for (int n = GameState::current().challengeNextNumber;
         n < GameState::current().challengeWinNumber; ++n)
      ASSERT_TRUE(game.tap(std::to_string(n))) << n;
    ASSERT_TRUE(game.shown("WinPanel"));
    game.seconds(1); // the card has popped up
  }

  Driver game;
  std::unique_ptr<Backend> backend;
};

TEST_F(SdlChallenge, AHeadlessShareWritesTheWinPanelWithItsTimeAtTheScreensSize) {
  open(true);
  EXPECT_FALSE(DesktopJava::clipboard) << "no window, no clipboard";
  win();
  const std::string path = game.dataDir() + "/plovrantis-best-time.png";
  ASSERT_TRUE(game.tap("ShareButton"));
  ASSERT_TRUE(std::filesystem::exists(path));

  SDL_Surface *loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, Screen::width());
  EXPECT_EQ(s->h, Screen::height());
  EXPECT_EQ(s->w, 720);

  // Counts, inside an object's box, the orange pixels and those of the card's cream.
  auto count = [&](const char *name) {
    Rect box = game.object(name)->GetComponent<RectTransform>()->worldRect();
    Vec2 a = Canvas::toScreen({box.x, box.y + box.h}), b = Canvas::toScreen({box.x + box.w, box.y});
    int orange = 0, card = 0, all = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x, ++all) {
        const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4;
        orange += p[0] > 220 && p[1] > 100 && p[1] < 170 && p[2] < 80;
        card += p[0] > 240 && p[1] > 240 && p[2] > 225;
      }
    return std::array<int, 3>{orange, card, all};
  };
  // The time is drawn in orange digits inside its label's box on the card.
  auto [orange, card, all] = count("Board");
  EXPECT_GT(orange, 2000) << "the digits of the time";
  EXPECT_GT(card, 2000) << "the card around them";
  // The buttons are not in the picture: where each is, the plain card.
  for (const char *button : {"ShareButton", "PlayAgainButton"}) { // names the card alone uses
    auto [o, c, n] = count(button);
    EXPECT_GT(c, n * 9 / 10) << button << " is in the picture";
  }
  SDL_FreeSurface(s);
  // and back on the card once the picture is taken.
  EXPECT_TRUE(game.shown("ShareButton"));
  EXPECT_TRUE(game.shown("PlayAgainButton"));
}

// The Daily button as drawn on the challenge's start: the hint's sun, its label's dark ink
// inside it in each language, before and once today's board is done.
TEST_F(SdlChallenge, TheDailyButtonIsDrawnWithItsLabelInsideInEveryLanguage) {
  open(true);
  for (bool done : {false, true})
    for (const char *language : {"en", "fr", "es"}) {
      SCOPED_TRACE(std::string(language) + (done ? " done" : ""));
      if (done) {
        game.prefs().setString("daily_day", DailyBoard::today());
        game.prefs().setInt("daily_seconds", 754);
      }
      game.language(language);
      GameState::current().challengeStartAsked = true;
      SceneManager::LoadScene("Challenge");
      game.seconds(1);
      GameObject *button = game.object("DailyButton");
      ASSERT_TRUE(button);
      const std::string path = game.dataDir() + "/start.png";
      std::string error;
      backend->draw();
      ASSERT_TRUE(backend->writePng(path, error)) << error;
      SDL_Surface *loaded = IMG_Load(path.c_str());
      ASSERT_NE(loaded, nullptr) << IMG_GetError();
      SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
      Rect box = button->GetComponent<RectTransform>()->worldRect();
      Vec2 a = Canvas::toScreen({box.x, box.y + box.h}),
           b = Canvas::toScreen({box.x + box.w, box.y});
      // Around the button by a margin: the ink must stay inside the button itself.
      const int margin = 12;
      int sun = 0, ink = 0, inkOutside = 0;
      for (int y = static_cast<int>(a.y) - margin; y < static_cast<int>(b.y) + margin; ++y)
        for (int x = static_cast<int>(a.x) - margin; x < static_cast<int>(b.x) + margin; ++x) {
          const Uint8 *p = static_cast<const Uint8 *>(s->pixels) + y * s->pitch + x * 4;
          const bool inside = x >= a.x && x < b.x && y >= a.y && y < b.y;
          const bool isInk = p[0] < 60 && p[1] < 90 && p[2] < 120; // the night blue
          sun += inside && p[0] > 235 && p[1] > 160 && p[1] < 200 && p[2] < 60;
          ink += inside && isInk;
          inkOutside += !inside && isInk;
        }
      SDL_FreeSurface(s);
      const int area = static_cast<int>((b.x - a.x) * (b.y - a.y));
      EXPECT_GT(sun, area / 2) << "the button's sun";
      EXPECT_GT(ink, area / 40) << "its label";
      EXPECT_EQ(inkOutside, 0) << "the label runs out of the button";
    }
}

TEST_F(SdlChallenge, AWindowsBackendLendsTheShareItsClipboard) {
  open(false);
  EXPECT_TRUE(DesktopJava::clipboard);
  backend.reset();
  EXPECT_FALSE(DesktopJava::clipboard) << "gone with the window";
}

} // namespace
} // namespace plv
