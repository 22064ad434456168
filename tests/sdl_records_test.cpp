// The records screen, the win card's record line and the first board's hand as drawn.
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

// A widget's rectangle on the screen: {left, top, right, bottom} in pixels.
struct Box {
  Vec2 topLeft, bottomRight;
  Vec2 centre() const { return (topLeft + bottomRight) * 0.5f; }
};
Box screenBox(GameObject *o) {
  Rect r = o->GetComponent<RectTransform>()->worldRect();
  return {Canvas::toScreen({r.x, r.y + r.h}), Canvas::toScreen({r.x + r.w, r.y})};
}

} // namespace

TEST_F(SdlGame, TheRecordsChartDrawsABarPerWinInItsSizesColourAsTallAsItsTime) {
  open();
  game.prefs().setInt("seen", 1);
  game.prefs().setString("attempts", "4 10 2026-12-20;5 40 2026-12-21");
  game.load("PlayField");
  frames(90);
  click(game.screenPointOf(game.object("LeaderBoardButton")));
  frames(3);
  Picture p = picture();
  Box fast = screenBox(game.object("Bar0")), slow = screenBox(game.object("Bar1"));
  EXPECT_TRUE(near(p.at(fast.centre()), palette::Ocean));
  EXPECT_TRUE(near(p.at(slow.centre()), palette::Accent));
  // The slow bar is four times as tall: above the fast one's top there is only the chart.
  EXPECT_NEAR((slow.bottomRight.y - slow.topLeft.y) / (fast.bottomRight.y - fast.topLeft.y), 4,
              0.5f);
  Vec2 aboveFast{fast.centre().x, fast.topLeft.y - 6};
  EXPECT_FALSE(near(p.at(aboveFast), palette::Ocean));
  EXPECT_TRUE(near(p.at({slow.centre().x, aboveFast.y}), palette::Accent));
}

TEST_F(SdlGame, TheFirstBoardShowsTheHandUnderTheNumberDue) {
  open();
  game.load("Levels");
  toBoard();
  Picture p = picture();
  GameObject *hand = game.object("TipHand");
  ASSERT_TRUE(hand);
  // The hand's palm, white, below its centre; the tile face round it is not pure white.
  Vec3 palm = hand->transform.position() - Vec3{0, 0.15f * hand->transform.localScale.y, 0};
  Vec2 at = Camera::main()->WorldToScreenPoint(palm);
  EXPECT_TRUE(near(p.at(at), palette::White, 0.04f));
  EXPECT_TRUE(game.shown("BoardTip"));
}

} // namespace plv
