// What a player sees in a window: cards and controls checked by the pixels drawn.
#include "SdlGame.hpp"
#include "scenes/Palette.hpp"
#include "state/GameState.hpp"

#include <cmath>

namespace plv {
namespace {

bool near(Color a, Color b, float tolerance = 0.12f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance;
}

::testing::AssertionResult QuitCardDrawn(SdlGame &t, Driver &game) {
  GameObject *yes = game.object("Yes");
  if (!yes)
    return ::testing::AssertionFailure() << "no Yes button shown";
  Picture p = t.picture();
  Color yesPixel = p.at(game.screenPointOf(yes));
  Color centre = p.at({p.w / 2.0f, p.h / 2.0f});
  if (!near(yesPixel, palette::Rose))
    return ::testing::AssertionFailure() << "the Yes button is not drawn: " << yesPixel.r << ","
                                         << yesPixel.g << "," << yesPixel.b;
  if (!near(centre, palette::Card))
    return ::testing::AssertionFailure() << "the card is not drawn over the middle";
  return ::testing::AssertionSuccess();
}

// Escape, look, then No: the game goes on as it was.
void AskAndStay(SdlGame &t, Driver &game, const char *where) {
  float scaleBefore = Time::timeScale;
  t.key(SDLK_ESCAPE);
  t.frames(20); // the card pops in, with the game frozen behind it
  EXPECT_TRUE(QuitCardDrawn(t, game)) << where;
  t.click(game.screenPointOf(game.object("No")));
  t.frames(2);
  EXPECT_FALSE(game.shown("QuitPanel")) << where;
  EXPECT_EQ(Time::timeScale, scaleBefore) << where;
}

TEST_F(SdlGame, TheQuitCardShowsOverEveryStateOfTheLevelsScene) {
  open();
  game.load("Levels");
  ASSERT_TRUE(game.stepUntil([&] { return game.object("MapButton") != nullptr; }, 900));
  frames(30);
  AskAndStay(*this, game, "welcome panel");

  click(game.screenPointOf(game.object("MapButton")));
  frames(30);
  ASSERT_TRUE(game.shown("MapPanel"));
  // On a panel with a Close the back key closes it, as on a phone, and asks nothing.
  key(SDLK_ESCAPE);
  frames(30);
  EXPECT_FALSE(game.shown("MapPanel"));
  EXPECT_FALSE(game.shown("QuitPanel"));
  click(game.screenPointOf(game.object("MapButton")));
  frames(30);
  ASSERT_TRUE(game.shown("MapPanel"));

  click(game.screenPointOf(game.object("PlayButton")));
  ASSERT_TRUE(game.stepUntil([&] { return game.tagged("Player").size() == 9; }, 900));
  frames(60);
  AskAndStay(*this, game, "board");

  for (int n = GameState::current().nextNumber, last = n + 9; n < last; ++n) {
    click(game.screenPointOf(game.object(std::to_string(n))));
    frames(25);
  }
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("Quizz"); }, 900));
  frames(30);
  AskAndStay(*this, game, "quiz");
}

TEST_F(SdlGame, TheBackKeyAsksTheSameQuestionOnTheHomeScene) {
  open();
  game.load("PlayField");
  frames(60);
  key(SDLK_ESCAPE);
  frames(20);
  EXPECT_TRUE(QuitCardDrawn(*this, game));
  click(game.screenPointOf(game.object("Yes")));
  EXPECT_TRUE(Application::quitRequested());
}

// The flag fills the board: its corners, under the tiles' gaps, are the flag's colours and not
// the navy backing.
TEST_F(SdlGame, TheFlagFillsTheWholeBoard) {
  open();
  game.load("Levels");
  toBoard();
  Picture p = picture();
  Vec2 centre = game.screenPointOf(game.object("Flag"));
  float half = 0.5f * game.object("Flag")->transform.lossyScale().y * Screen::height() /
               (2 * Camera::main()->orthographicSize);
  // Just inside the top and bottom edges, between tiles.
  for (float dy : {-half + 3, half - 3}) {
    Color c = p.at({centre.x, centre.y + dy});
    EXPECT_FALSE(near(c, palette::Night, 0.08f)) << "the backing shows at dy " << dy;
  }
}

} // namespace
} // namespace plv
