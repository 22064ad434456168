// The records screen, the win card's record line and the first board's hand as drawn.
#include "FakeServer.hpp"
#include "SdlGame.hpp"
#include "leaderboard/WorldBoards.hpp"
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

// The World tab as drawn: the player's row in the picked-out colour, the other rows plain.
TEST_F(SdlGame, TheWorldBoardDrawsThePlayersRowPickedOut) {
  struct Offline {
    ~Offline() { Http::use(nullptr); }
  } offline;
  FakeServer::install([](const HttpRequest &) {
    return Reply(200, R"({"board":"4x4","period":"all","entries":[
      {"rank":1,"name":"Runner 1","time":"00:11","seconds":11},
      {"rank":2,"name":"Me Myself","time":"00:12","seconds":12}],
      "you":{"rank":2,"time":"00:12","neighbours":[
      {"rank":1,"name":"Runner 1","time":"00:11","seconds":11,"you":false},
      {"rank":2,"name":"Me Myself","time":"00:12","seconds":12,"you":true}]}})");
  });
  open();
  game.prefs().setInt("seen", 1);
  game.prefs().setInt("leaderboard_join", 1);
  WorldBoards::current().server = "http://boards.test";
  game.load("PlayField");
  frames(90);
  click(game.screenPointOf(game.object("LeaderBoardButton")));
  frames(3);
  click(game.screenPointOf(game.object("WorldTab")));
  frames(3);
  ASSERT_TRUE(game.shown("BoardRow1"));
  Picture p = picture();
  // Between the name and the time: only the row's own colour shows there.
  auto inRow = [&](const char *row) {
    Box b = screenBox(game.object(row));
    return Vec2{b.topLeft.x + 0.66f * (b.bottomRight.x - b.topLeft.x), b.centre().y};
  };
  const Color card = palette::Card, sun = palette::Sun;
  const Color picked{sun.r * 0.55f + card.r * 0.45f, sun.g * 0.55f + card.g * 0.45f,
                     sun.b * 0.55f + card.b * 0.45f, 1};
  EXPECT_TRUE(near(p.at(inRow("BoardRow1")), picked, 0.06f));
  EXPECT_FALSE(near(p.at(inRow("BoardRow0")), picked, 0.06f));
  EXPECT_TRUE(near(p.at(inRow("BoardRow0")), card, 0.08f));
}

} // namespace plv
