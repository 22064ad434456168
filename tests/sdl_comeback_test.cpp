// What a returning player sees, as drawn: the home menu's Challenge button, the challenge's
// start with its choice marked, the due tile ringed after a wrong tap on a tour board, and the
// map's flags of the countries done, one of them played again.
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

// A point of a widget a little inside its left edge, clear of its caption.
Vec2 insideLeft(GameObject *o) {
  Rect r = o->GetComponent<RectTransform>()->worldRect();
  return Canvas::toScreen({r.x + r.w * 0.1f, r.y + r.h * 0.5f});
}

class SdlComeback : public SdlGame {};

} // namespace

TEST_F(SdlComeback, AfterATourHomeDrawsChallengeBesidePlayAndItsStartMarksTheChoice) {
  open();
  game.prefs().setInt("seen", 1);
  game.prefs().setInt("tours", 1);
  game.load("PlayField");
  frames(90);
  Picture home = picture();
  GameObject *challenge = game.object("ChallengeButton");
  ASSERT_TRUE(challenge);
  EXPECT_TRUE(near(home.at(insideLeft(challenge)), palette::Rose));
  EXPECT_TRUE(near(home.at(insideLeft(game.object("PlayButton"))), palette::Accent));

  click(game.screenPointOf(challenge));
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("ChallengeStart"); }, 60));
  frames(2);
  click(game.screenPointOf(game.object("Grid6")));
  click(game.screenPointOf(game.object("MirrorOffButton")));
  frames(2);
  Picture start = picture();
  for (int side = 3; side <= 7; ++side) {
    GameObject *b = game.object("Grid" + std::to_string(side));
    EXPECT_TRUE(near(start.at(insideLeft(b)), side == 6 ? palette::Accent : palette::Ocean))
        << side;
  }
  EXPECT_TRUE(near(start.at(insideLeft(game.object("MirrorOffButton"))), palette::Accent));
  EXPECT_TRUE(near(start.at(insideLeft(game.object("MirrorOnButton"))), palette::Ocean));
  click(game.screenPointOf(game.object("StartButton")));
  frames(2);
  EXPECT_EQ(game.tagged("btn").size(), 36u);
}

TEST_F(SdlComeback, AWrongTapOnATourBoardRingsTheDueTileThenTheCardSaysBothNumbers) {
  open();
  game.load("Levels");
  toBoard();
  const int due = GameState::current().nextNumber;
  GameObject *wrong = game.object(std::to_string(due + 3));
  GameObject *right = game.object(std::to_string(due));
  ASSERT_TRUE(wrong && right);
  // Anything of the ring's green on the line from the due tile's centre up to its edge.
  auto ringOn = [&](const Picture &p, GameObject *tile) {
    const Vec3 centre = tile->transform.position();
    Vec2 from = Camera::main()->WorldToScreenPoint(centre);
    Vec2 to = Camera::main()->WorldToScreenPoint(centre +
                                                 Vec3{0, 0.5f * tile->transform.lossyScale().y, 0});
    for (float y = from.y; y >= to.y; y -= 1)
      if (near(p.at({from.x, y}), palette::Due, 0.2f))
        return true;
    return false;
  };
  EXPECT_FALSE(ringOn(picture(), right));
  click(game.screenPointOf(wrong));
  frames(6);
  EXPECT_TRUE(ringOn(picture(), right)) << "no ring on the due tile";
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("GameOver"); }, 300));
  frames(30);
  Text *line = game.object("Hint")->GetComponent<Text>();
  EXPECT_EQ(line->text, "You tapped " + std::to_string(due + 3) + ", but " + std::to_string(due) +
                            " was next.");
}

TEST_F(SdlComeback, TheMapDrawsTheFlagsOfTheCountriesDoneAndATapPlaysOneAgain) {
  open();
  game.prefs().setInt("level", 5);
  game.prefs().setInt("stars_level_03", 3); // Japan: a red disc on white
  game.load("Levels");
  ASSERT_TRUE(game.stepUntil([&] { return game.shown("MapButton"); }, 900));
  frames(30);
  click(game.screenPointOf(game.object("MapButton")));
  frames(30); // the card has popped up
  Picture p = picture();
  GameObject *slot = game.object("Replay0");
  ASSERT_TRUE(slot);
  EXPECT_FALSE(game.shown("Replay1"));
  Rect r = slot->GetComponent<RectTransform>()->worldRect();
  EXPECT_TRUE(near(p.at(Canvas::toScreen(r.center())), Color::Hex(0xbc002d), 0.2f));
  EXPECT_TRUE(
      near(p.at(Canvas::toScreen({r.x + r.w * 0.12f, r.y + r.h * 0.5f})), palette::White, 0.1f));
  click(game.screenPointOf(slot));
  ASSERT_TRUE(game.stepUntil([&] { return game.tagged("Player").size() > 0; }, 600));
  EXPECT_EQ(GameState::current().levelIndex, 2);
  EXPECT_EQ(game.prefs().getInt("level").value_or(-1), 5);
}

} // namespace plv
