// Repainting only what changed leaves the pixels that drawing the whole frame leaves: the game
// in a window, which repaints the changed rectangles and presents only those, beside an
// offscreen twin that draws every frame whole; both draw the same world each frame, and the
// window's frame and what it shows are compared with the twin's pixel for pixel, with nothing
// tolerated.
#include "SdlGame.hpp"
#include "platform/ViewFit.hpp"
#include "platform/sdl/SdlExecutor.hpp"
#include "state/GameState.hpp"

#include <random>
#include <string>
#include <vector>

namespace plv {
namespace {

class Regions : public SdlGame {
public:
  void TearDown() override {
    SdlGame::TearDown();
    whole.reset();
  }

  void openBoth(int w = 405, int h = 720) {
    open(false, w, h);
    whole = MakeSdlBackend();
    BackendOptions o;
    o.headless = true;
    o.sizeGiven = true;
    o.width = Screen::width();
    o.height = Screen::height();
    o.drawEveryFrame = true;
    o.contentDir = contentDir;
    std::string error;
    ASSERT_TRUE(whole->open(o, error)) << error;
    World::get().onDraw = [this] {
      backend->draw();
      whole->draw();
    };
  }

  // A frame of the game, shown in the window (the pacing's wait made negligible).
  void shown() {
    frame();
    backend->present(1 << 20);
  }

  // What the window shows, as the frame's RGBA.
  std::vector<Uint32> window() {
    std::vector<Uint32> px(static_cast<size_t>(Screen::width()) * Screen::height());
    SDL_Renderer *r = SDL_GetRenderer(SDL_GetWindowFromID(1));
    EXPECT_NE(r, nullptr);
    // A wide window shows the game in a column in its middle.
    int ww = 0, wh = 0;
    if (r)
      SDL_GetRendererOutputSize(r, &ww, &wh);
    ViewRect fit = FitView(ww, wh);
    SDL_Rect view{fit.x, fit.y, Screen::width(), Screen::height()};
    if (r)
      SDL_RenderReadPixels(r, &view, SDL_PIXELFORMAT_RGBA32, px.data(), Screen::width() * 4);
    for (Uint32 &p : px)
      p |= 0xff000000u; // the frame is opaque; alpha is no part of the picture
    return px;
  }

  // The window's frame and what the window shows against the whole one; counts the frames
  // that repainted a part only.
  void compare(const std::string &when) {
    double share = backend->repainted();
    std::vector<Uint32> onScreen = window();
    Picture got = picture(), want = picture(whole.get());
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    ASSERT_EQ(onScreen.size(), want.pixels.size());
    long differing = 0, shownDiffering = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
      differing += got.pixels[i] != want.pixels[i];
      shownDiffering += onScreen[i] != want.pixels[i];
    }
    EXPECT_EQ(differing, 0) << when << " (repainted " << share * 100 << " % of the frame)";
    EXPECT_EQ(shownDiffering, 0) << when << ", in the window";
    ++compared;
    partly += share > 0 && share < 1;
  }

  void play(int n, int every, const std::string &what) {
    for (int i = 1; i <= n; ++i) {
      shown();
      if (i % every == 0)
        compare(what + ", frame " + std::to_string(i));
    }
  }

  static void moveMouse(Vec2 to) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(to.x);
    e.motion.y = static_cast<Sint32>(to.y);
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Backend> whole;
  int compared = 0, partly = 0;
};

TEST_F(Regions, TheHomeSceneWithBalloonsPlanesAndADraggedGlobeLooksAsIfDrawnWhole) {
  game.prefs().setInt("seen", 1);
  openBoth();
  game.load("PlayField");
  play(240, 4, "the home scene at rest");
  GameObject *globe = game.object("Globe");
  ASSERT_NE(globe, nullptr);
  Vec2 centre = game.screenPointOf(globe);
  moveMouse(centre);
  shown();
  push(SDL_MOUSEBUTTONDOWN, centre);
  shown();
  for (int i = 1; i <= 12; ++i) {
    moveMouse(centre - Vec2{5.0f * i, 2.0f * i});
    shown();
    compare("dragging the globe, step " + std::to_string(i));
  }
  push(SDL_MOUSEBUTTONUP, centre - Vec2{60, 24});
  play(120, 3, "the globe gliding on");
  EXPECT_GT(partly, compared / 2) << "most frames repaint a part of the screen only";
}

// A first visit's home: the balloons and planes pass behind the consent card's opaque face,
// where the frames repaint nothing for them.
TEST_F(Regions, TheHomeUnderTheConsentCardLooksAsIfDrawnWhole) {
  openBoth();
  game.load("PlayField");
  play(360, 4, "the home under the consent card");
}

TEST_F(Regions, ALevelsBoardTappedInOrderLooksAsIfDrawnWhole) {
  openBoth();
  game.load("Levels");
  toBoard();
  play(30, 3, "the board before the first tap");
  for (int n = GameState::current().nextNumber, last = n + 4; n < last; ++n) {
    GameObject *tile = game.object(std::to_string(n));
    ASSERT_NE(tile, nullptr) << n;
    click(game.screenPointOf(tile));
    backend->present(1 << 20);
    compare("tile " + std::to_string(n) + " tapped");
    play(24, 2, "after tile " + std::to_string(n));
  }
  EXPECT_GT(partly, compared / 2) << "most frames repaint a part of the screen only";
}

// A player's sequence at a phone's shape and in a landscape window (the game in a column in
// its middle): the level card gliding in, the board tapped, the win card arriving, the home.
class RegionsShapes : public Regions, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RegionsShapes, APlayedSequenceLooksAsIfDrawnWhole) {
  auto [w, h] = GetParam();
  game.prefs().setInt("seen", 1);
  openBoth(w, h);
  viewOffset = {static_cast<float>(FitView(w, h).x), static_cast<float>(FitView(w, h).y)};
  game.load("Levels");
  play(45, 3, "the level card gliding in");
  toBoard();
  for (int n = GameState::current().nextNumber; n <= 9; ++n) {
    GameObject *tile = game.object(std::to_string(n));
    ASSERT_NE(tile, nullptr) << n;
    click(game.screenPointOf(tile));
    backend->present(1 << 20);
    compare("tile " + std::to_string(n) + " tapped");
    play(6, 3, "after tile " + std::to_string(n));
  }
  play(90, 5, "the board won, its cards coming");
  game.load("PlayField");
  play(90, 5, "the home scene arriving");
  EXPECT_GT(partly, compared / 2) << "most frames repaint a part of the screen only";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndLandscape, RegionsShapes,
                         ::testing::Values(std::pair{405, 720}, std::pair{960, 540}),
                         [](const auto &info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

// A frame at rest or during play finds what it draws and runs through lists, never by going
// through every object of the world: the engine counts each such walk.
TEST_F(Regions, NoFrameAtRestOrDuringPlayWalksEveryObject) {
  game.prefs().setInt("seen", 1);
  open();
  game.load("PlayField");
  frames(240);
  uint64_t before = World::get().walksOfEveryObject();
  for (int i = 0; i < 120; ++i) {
    frame();
    backend->present(1 << 20);
  }
  EXPECT_EQ(World::get().walksOfEveryObject(), before) << "the home scene at rest";
  game.load("Levels");
  toBoard();
  before = World::get().walksOfEveryObject();
  frames(60);
  EXPECT_EQ(World::get().walksOfEveryObject(), before) << "the board before its first tap";
  for (int n = GameState::current().nextNumber, last = n + 3; n < last; ++n) {
    click(game.screenPointOf(game.object(std::to_string(n))));
    frames(60); // the tap's own work: the tile's and the board's answers, the tile cleared
    before = World::get().walksOfEveryObject();
    for (int i = 0; i < 30; ++i) {
      frame();
      backend->present(1 << 20);
    }
    EXPECT_EQ(World::get().walksOfEveryObject(), before) << "the board after tile " << n;
  }
}

// The executor's side of it: every kind of draw, played in clipped pieces that tile the target,
// lands as it does played once unclipped. SDL's software renderer would resample a scaled
// picture from where its clip cuts it, and its nine slices and gradient stretch one texel.
TEST(SdlExecutorClip, DrawsPlayedInClippedPiecesLandAsTheyDoWhole) {
  const int w = 405, h = 720;
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture *frame =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  {
    SdlExecutor executor(renderer, PLV_CONTENT_DIR);
    DrawExecutor &draw = executor;
    std::mt19937 random(3);
    Pixels picture{37, 23, std::vector<uint32_t>(37 * 23)};
    for (uint32_t &p : picture.argb)
      p = (random() & 0xffffffu) | (random() % 3 == 0 ? 0x80000000u : 0xff000000u);
    DrawExecutor::Texture pic = draw.upload(picture);
    ASSERT_NE(pic.id, 0);
    PixelRect part{3, 2, 30, 19};
    auto scene = [&] {
      draw.gradient({0, 0, w, h}, Color::Hex(0x8ecae6), Color::Hex(0x219ebc));
      draw.quad(pic.id, nullptr, {20.3f, 30.6f, 250.2f, 171.7f}, 0, false, Color::White());
      draw.quad(pic.id, &part, {-40.5f, 260.2f, 330.4f, 200.1f}, 0, false,
                Color::Hex(0xffb703, 0.8f), false, false);
      draw.quad(pic.id, nullptr, {220, 420, 150, 90}, 17.5f, true, Color::White());
      draw.shadow({60.4f, 520.2f, 280.5f, 90.3f}, 24, 12, Color::Hex(0x023047, 0.3f));
      draw.roundRect({60.4f, 510.2f, 280.5f, 90.3f}, 24, Color::Hex(0xfb8500));
      draw.outline({60.4f, 510.2f, 280.5f, 90.3f}, 24, 5, Color::White());
      draw.pie(0, {300.5f, 40.5f, 80, 80}, 0.7f, Color::Hex(0xffffff, 0.7f));
      draw.pie(pic.id, {30.5f, 620.5f, 90, 90}, 0.4f, Color::White());
      draw.endFrame();
    };
    auto read = [&] {
      std::vector<Uint32> px(static_cast<size_t>(w) * h);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
      return px;
    };
    SDL_SetRenderTarget(renderer, frame);
    scene();
    std::vector<Uint32> whole = read();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Uneven pieces, so that edges fall everywhere in the pictures and shapes.
    const int xs[] = {0, 37, 101, 158, 230, 311, 349, w},
              ys[] = {0, 61, 143, 277, 330, 419, 455, 538, 602, 688, h};
    for (int j = 0; j + 1 < static_cast<int>(std::size(ys)); ++j)
      for (int i = 0; i + 1 < static_cast<int>(std::size(xs)); ++i) {
        PixelRect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        draw.clip(&piece);
        scene();
      }
    draw.clip(nullptr);
    std::vector<Uint32> pieces = read();
    long differing = 0;
    for (size_t i = 0; i < whole.size(); ++i)
      differing += whole[i] != pieces[i];
    EXPECT_EQ(differing, 0);
  }
  SDL_DestroyTexture(frame);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

} // namespace
} // namespace plv
