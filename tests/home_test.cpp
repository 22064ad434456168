// The home scene: its menu, the demonstration board and the flags.
#include "board/NumberTile.hpp"
#include "board/PauseBudget.hpp"
#include "board/TileFaces.hpp"
#include "home/HomeMenu.hpp"
#include "platform/Haptics.hpp"
#include "platform/Version.hpp"
#include "scenes/Content.hpp"
#include "standins/DesktopJava.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace plv;

namespace {

// True once the exact entry "scene " plus the name stands anywhere in the driver's events, so it
// tells that the scene was loaded at some time, not that it is the current one. The events are
// held in a local so that begin and end come from the same list.
bool loaded(const Driver &game, const std::string &scene) {
  auto events = game.events();
  return std::find(events.begin(), events.end(), "scene " + scene) != events.end();
}

// The home scene of a player who has answered the consent question already.
void loadHome(Driver &game) {
  // Stored before the load, so that the scene finds the answer when it starts.
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
}

// Tiles of the demo board in the order they were laid.
std::vector<GameObject *> demoTiles() {
  std::vector<GameObject *> out;
  // A tile is known by its "Player" tag. Objects already marked for destruction are left out,
  // since they can still stand in the world's list. The pointers are borrowed from the world and
  // hold only as long as it keeps the objects.
  for (auto &o : World::get().objects())
    if (o->tag == "Player" && !o->destroyPending())
      out.push_back(o.get());
  return out;
}

} // namespace

TEST(DemoBoard, CarriesTheRecordsNumbersAndSetsTheNextNumber) {
  // startfrom goes into the level record; first is the lowest number the board must then carry.
  struct Case {
    int startfrom, first;
  };
  // Start numbers below 1 count as 1, so 0 and -3 both give tiles 1 to 9, while 7 gives 7 to 15.
  for (const Case c : {Case{1, 1}, Case{0, 1}, Case{-3, 1}, Case{7, 7}}) {
    SCOPED_TRACE(c.startfrom);
    Driver game;
    // The demo board reads the first 3 x 3 record.
    for (LevelRecord &l : Content::get().levels)
      if (l.tileCount == 9) {
        // Changed before the scene is loaded, because the board takes its numbers from the record.
        // The loop stops at the first match, as later records of nine tiles play no part here.
        l.startNumber = c.startfrom;
        break;
      }
    loadHome(game);
    // Long enough for the whole board: with 0.05 s between tiles the ninth comes 0.4 s after the
    // first.
    game.seconds(1);
    auto tiles = demoTiles();
    ASSERT_EQ(tiles.size(), 9u);
    // A set drops duplicates. Nine entries with lowest first and highest first + 8 therefore mean
    // that the numbers form an unbroken run, whatever order they were dealt in.
    std::set<int> numbers;
    for (GameObject *t : tiles) {
      int n = t->GetComponent<NumberTile>()->number;
      numbers.insert(n);
      // The name matters beyond this test: the vibration test finds and taps a tile by its number
      // as a name.
      EXPECT_EQ(t->name, std::to_string(n));
      EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sortingOrder, n);
      EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sprite, Sprite::gen("tile", n));
      // The last face in the list has to be the tile's own number, whatever faces come before it.
      EXPECT_EQ(t->GetComponent<TileFaces>()->faces.back(), Sprite::gen("tile", n));
      EXPECT_EQ(t->parent()->name, "Ground");
    }
    EXPECT_EQ(numbers.size(), 9u) << "every number once";
    EXPECT_EQ(*numbers.begin(), c.first);
    EXPECT_EQ(*numbers.rbegin(), c.first + 8);
    EXPECT_EQ(GameState::current().nextNumber, c.first);
    // Nine numbers for nine tiles: once the board is laid, none may be left to deal.
    EXPECT_TRUE(game.find<HomeMenu>()->pool.empty());
  }
}

TEST(DemoBoard, LaysOneTileEveryTwentiethOfASecondColumnByColumnFromSceneStart) {
  Driver game;
  loadHome(game);
  std::vector<double> laidAt;
  game.step();
  ASSERT_EQ(demoTiles().size(), 1u) << "the first tile comes with the scene's first frame";
  laidAt.push_back(Time::time());
  // The limit of 2 s on the game clock ends the loop when tiles stop coming; the size check after
  // it then reports the failure.
  while (laidAt.size() < 9 && Time::time() < 2) {
    game.step();
    // At most one time is noted per step, so two tiles laid in the same frame would push the later
    // times back and show in the spacing.
    if (demoTiles().size() > laidAt.size())
      laidAt.push_back(Time::time());
  }
  ASSERT_EQ(laidAt.size(), 9u);
  // Nine tiles have eight gaps, 8 x 0.05 = 0.4 s. The tolerance of 1/120 s stays the same over the
  // whole run, so small delays must not add up from tile to tile.
  EXPECT_NEAR(laidAt[8] - laidAt[0], 0.4, 1.0 / 120) << "eight waits of 0.05 s";
  EXPECT_NEAR(laidAt[1] - laidAt[0], 0.05, 1.0 / 120);

  // Top-left, middle-left, bottom-left, top-middle, ...
  auto tiles = demoTiles();
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    Vec3 p = tiles[i]->transform.position();
    // With three rows, i % 3 is the row and i / 3 the column. Tile 4 is the middle one: tile 3
    // lies straight above it and tile 1 to its left. Tiles 0, 3 and 6 head their columns and have
    // nothing above.
    if (i % 3 != 0) {
      Vec3 above = tiles[i - 1]->transform.position();
      EXPECT_NEAR(p.x, above.x, 1e-4);
      EXPECT_LT(p.y, above.y);
    }
    if (i >= 3) {
      EXPECT_GT(p.x, tiles[i - 3]->transform.position().x);
    }
  }
  // The board fills its Ground area.
  GameObject *ground = game.anyObject("Ground");
  // The scale of Ground serves as its width and height, and its position as its centre.
  Vec3 g = ground->transform.position(), s = ground->transform.localScale;
  // The world scale is needed because the tile is a child of Ground, so its local scale would be
  // relative to the parent.
  float tile = tiles[0]->transform.lossyScale().x;
  // The centre of the first tile lies half a tile inside the left edge. With a ground of width 6
  // centred on 0 and tiles of 2, that is 0 - 3 + 1 = -2. The next line does the same from the top
  // edge downwards.
  EXPECT_NEAR(tiles[0]->transform.position().x, g.x - s.x / 2 + tile / 2, 1e-3);
  EXPECT_NEAR(tiles[0]->transform.position().y, g.y + s.y / 2 - tile / 2, 1e-3);
}

TEST(DemoBoard, ShowsTheRecordsFlagAndTheBuntingShowsTheFirstCountries) {
  Driver game;
  loadHome(game);
  game.step();
  const auto &levels = Content::get().levels;
  const LevelRecord &demo = game.find<HomeMenu>()->demoLevel;
  EXPECT_EQ(demo.tileCount, 9);
  EXPECT_EQ(game.object("DemoFlag")->GetComponent<SpriteRenderer>()->sprite, demo.flag);
  // BuntingFlag0 to BuntingFlag4 follow the order of the level records, so reordering the records
  // changes the bunting too.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(
        game.object("BuntingFlag" + std::to_string(i))->GetComponent<SpriteRenderer>()->sprite,
        levels[i].flag);
  GameObject *earth = game.object("Earth");
  ASSERT_NE(earth, nullptr);
  EXPECT_EQ(game.find<HomeMenu>()->globe.get(), earth);
  // The globe the player turns sits inside Earth, which faces the chosen country.
  GameObject *globe = earth->child("Globe");
  ASSERT_NE(globe, nullptr);
  EXPECT_NE(globe->GetComponent<SphereCollider>(), nullptr);
  ASSERT_NE(globe->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(globe->GetComponent<MeshRenderer>()->mesh, MeshRenderer::Mesh::Globe);
}

TEST(HomeMenu, PlayOpensTheMainSceneFromAnyState) {
  using S = HomeMenu::MenuChoice;
  struct Case {
    const char *button;
    S state;
  };
  const Case before[] = {{"SettingsButton", S::Settings},
                         {"MoreButton", S::More},
                         {"ShareButton", S::Share},
                         {"LeaderBoardButton", S::LeaderBoard},
                         {"FacebookButton", S::SocialPage}};
  // From the welcome state, and after each other button.
  for (int k = -1; k < 5; ++k) {
    SCOPED_TRACE(k);
    Driver game;
    loadHome(game);
    game.step();
    auto *gm = game.find<HomeMenu>();
    EXPECT_EQ(gm->pressed, S::Welcome);
    EXPECT_EQ(gm->facing, HomeMenu::GlobeCountry::Albania);
    if (k >= 0) {
      ASSERT_TRUE(game.tap(before[k].button));
      game.step(5);
      EXPECT_EQ(gm->pressed, before[k].state);
      // None of the five buttons may leave the home scene, even after a few frames.
      EXPECT_EQ(World::get().sceneName(), "PlayField");
      // The settings, about and records screens cover the menu until closed; the state stays.
      const char *close = before[k].state == S::Settings      ? "CloseButton"
                          : before[k].state == S::More        ? "AboutCloseButton"
                          : before[k].state == S::LeaderBoard ? "RecordsCloseButton"
                                                              : nullptr;
      // Sharing and the social page have no close button in this list, so Play is tapped there
      // with nothing closed first.
      if (close) {
        ASSERT_TRUE(game.tap(close));
      }
      EXPECT_EQ(gm->pressed, before[k].state);
    }
    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_TRUE(loaded(game, "Levels")) << "at once, not in the background";
  }
}

TEST(HomeMenu, SettingsOpensAndClosesItsPanel) {
  Driver game;
  loadHome(game);
  game.step();
  GameObject *panel = game.object("HomeSettings");
  // The closed panel is still an object in the scene, scaled to 0 in width; opening sets the scale
  // to 1. A test for its existence would therefore not tell open from closed.
  EXPECT_EQ(panel->transform.localScale.x, 0);
  ASSERT_TRUE(game.tap("SettingsButton"));
  EXPECT_EQ(panel->transform.localScale.x, 1);
  ASSERT_TRUE(game.tap("CloseButton"));
  EXPECT_EQ(panel->transform.localScale.x, 0);
  EXPECT_EQ(World::get().sceneName(), "PlayField");
}

TEST(HomeButtons, EachLeadsSomewhereAPlayerSees) {
  auto text = [](const Driver &game, const char *name) {
    GameObject *o = game.anyObject(name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "<none>";
  };
  auto saw = [](const Driver &game, const std::string &event) {
    auto e = game.events();
    return std::find(e.begin(), e.end(), event) != e.end();
  };
  {
    // A driver of its own for each button keeps the events of one tap from answering for another.
    Driver game;
    loadHome(game);
    game.seconds(1.5f);
    ASSERT_TRUE(game.tap("MoreButton"));
    game.step();
    EXPECT_TRUE(saw(game, "show AboutPanel"));
    EXPECT_EQ(text(game, "Version"), std::string("Version ") + GameVersion());
    EXPECT_NE(text(game, "Credits").find("SIL Open Font License 1.1"), std::string::npos);
    ASSERT_TRUE(game.tap("AboutCloseButton"));
    game.step();
    EXPECT_TRUE(saw(game, "hide AboutPanel"));
  }
  {
    Driver game;
    loadHome(game);
    game.seconds(1.5f);
    ASSERT_TRUE(game.tap("LeaderBoardButton"));
    game.step();
    EXPECT_TRUE(saw(game, "show RecordsPanel"));
  }
  {
    Driver game;
    loadHome(game);
    game.seconds(1.5f);
    ASSERT_TRUE(game.tap("ShareButton"));
    // The share need not have arrived when the tap returns, so the game is stepped until it is
    // recorded, with 120 as the limit.
    ASSERT_TRUE(game.stepUntil([] { return DesktopJava::current()->shares().size() == 1; }, 120));
    const DesktopJava::Share &s = DesktopJava::current()->shares()[0];
    EXPECT_EQ(s.subject, "Plovrantis: a tour of fifty countries");
    EXPECT_NE(s.message.find("https://store.example/apps/plovrantis"), std::string::npos);
    // Just the file name is compared, as the folder it is written to may differ from run to run.
    EXPECT_EQ(std::filesystem::path(s.picture).filename(), "plovrantis.png");
    game.step();
    EXPECT_TRUE(saw(game, "show NoticeCard"));
  }
  {
    Driver game;
    loadHome(game);
    game.seconds(1.5f);
    ASSERT_TRUE(game.tap("FacebookButton"));
    game.step();
    EXPECT_TRUE(saw(game, "show NoticeCard"));
    const std::string notice = text(game, "NoticeText");
    // The address has 33 characters and must end the notice, with no full stop or other text after
    // it.
    EXPECT_EQ(notice.substr(notice.size() - 33), "https://social.example/plovrantis") << notice;
  }
}

TEST(ReduceMotion, TheSwitchStopsTheDriftingTheSparklesTheGlidesAndTheSpin) {
  // The run with motion on is the control: it shows that the things looked for do occur, so their
  // absence in the second run means something.
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce);
    Driver game;
    loadHome(game);
    game.seconds(1.5f);
    if (reduce) {
      // Through the settings panel, as a player sets it.
      ASSERT_TRUE(game.tap("SettingsButton"));
      ASSERT_TRUE(game.tap("MotionToggle"));
      EXPECT_EQ(game.object("MotionToggle")->child("Label")->GetComponent<Text>()->text,
                "Reduce motion: on");
      ASSERT_TRUE(game.tap("CloseButton"));
      // The switch has to reach the stored preferences, since the scene loaded next is a new one.
      EXPECT_EQ(*game.prefs().getInt("reduceMotion"), 1);
      SceneManager::LoadScene("PlayField"); // a fresh visit of the home scene
      game.step();
    }
    game.step();
    // Title and buttons in their places from the first frame, or still gliding in.
    const Vec2 title = game.object("Title")->GetComponent<RectTransform>()->anchoredPosition;
    const Vec2 more = game.object("MoreButton")->GetComponent<RectTransform>()->anchoredPosition;
    // Comparing the test itself with reduce covers both runs: the title must be exactly at 440
    // with the switch on, and must not be there yet with it off.
    EXPECT_EQ(title.y == 440, reduce) << title.y;
    EXPECT_EQ(more.x == 165, reduce) << more.x;
    // Counts sightings, not objects: a cloud seen in three of the twenty samples adds 3. What
    // counts is whether the sum is zero.
    int drifting = 0;
    for (int s = 0; s < 20; ++s) {
      game.seconds(1);
      for (auto &o : World::get().objects())
        drifting += o->name == "Balloon" || o->name == "Cloud" || o->name == "PaperPlane";
    }
    EXPECT_EQ(drifting > 0, !reduce) << drifting;
    EXPECT_EQ(game.shown("Sparkle1"), !reduce);
    // Dragged and let go, the globe stops at once or glides on.
    GameObject *globe = game.object("Globe");
    Vec2 at = game.screenPointOf(globe);
    game.pressAt(at);
    game.step();
    // Ten moves of 12 to the left, a frame apart, make a drag with speed. The last ends at at.x -
    // 120, the point of release, so letting go adds no jump.
    for (int k = 1; k <= 10; ++k) {
      game.moveTo({at.x - 12.0f * k, at.y});
      game.step();
    }
    game.releaseAt({at.x - 120, at.y});
    game.step();
    // Taken one frame after the release and compared ten frames later. Exact equality is wanted,
    // as even a slow glide would change the rotation.
    const Quat released = globe->transform.rotation();
    game.step(10);
    EXPECT_EQ(globe->transform.rotation() == released, reduce);
  }
}

TEST(Vibration, AWrongTapBuzzesWhereThereIsAVibratorUnlessTheSwitchIsOff) {
  struct Case {
    bool device;
    int stored; // -1: nothing stored
    int buzzes;
    const char *label;
  };
  // With nothing stored vibration is on, a stored 0 turns it off, and without a device the label
  // says so and the button cannot be pressed.
  for (Case c : {Case{true, -1, 1, "Vibration: on"}, Case{true, 0, 0, "Vibration: off"},
                 Case{false, -1, 0, "No vibration here"}}) {
    SCOPED_TRACE(c.label);
    // Declared before the driver because the buzzer keeps a reference to it: locals are destroyed
    // in reverse order, so the counter outlives the game.
    int buzzes = 0;
    Driver game;
    if (c.device)
      Haptics::buzzer = [&](float) { ++buzzes; };
    if (c.stored >= 0)
      game.prefs().setInt("vibration", c.stored);
    loadHome(game);
    game.seconds(1.5f);
    ASSERT_TRUE(game.tap("SettingsButton"));
    GameObject *toggle = game.object("VibrationToggle");
    EXPECT_EQ(toggle->child("Label")->GetComponent<Text>()->text, c.label);
    EXPECT_EQ(toggle->GetComponent<Button>()->interactable, c.device);
    ASSERT_TRUE(game.tap("CloseButton"));
    // A wrong tap on the demo board.
    game.seconds(2);
    GameObject *wrong = nullptr;
    // Picks the last laid tile that is not the next number. If 1 is next, any of 2 to 9 will do.
    for (GameObject *t : demoTiles())
      if (t->name != std::to_string(GameState::current().nextNumber))
        wrong = t;
    ASSERT_TRUE(wrong);
    ASSERT_TRUE(game.tap(wrong->name));
    EXPECT_EQ(buzzes, c.buzzes);
  }
}
