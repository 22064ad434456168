// The number board: laying out, tapping, wandering tiles and the two time bars.
#include "board/LevelTimer.hpp"
#include "board/MovedMark.hpp"
#include "board/NumberTile.hpp"
#include "board/SkipOfferTimer.hpp"
#include "board/TileFaces.hpp"
#include "board/TileShuffler.hpp"
#include "services/AudioManager.hpp"
#include "state/GameState.hpp"

#include "LevelsGame.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace plv;
using fixture::Board;
using fixture::LevelsGame;

namespace {

// Consecutive numbers in rising order: range(7, 3) gives 7, 8, 9, and a count of 0 gives an empty
// list.
std::vector<int> range(int from, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i)
    v.push_back(from + i);
  return v;
}

// Looks the bar up afresh on each call, so it belongs to the game now running. Call it only once
// the scene is loaded, as the timer is dereferenced unchecked.
Slider *perTapBar() { return FindObjectOfType<LevelTimer>()->perTapBar.get(); }

// Board generator -----------------------------------------------------------------------------

TEST(BoardGenerator, TheBoardHoldsTheLevelsNumbersOnceEach) {
  struct Case {
    Board board;
    int first;
  };
  // A start of 0 or -4 falls back to 1, while a positive start is used as it is. Nine tiles from 7
  // carry 7 to 15, and 25 tiles from 20 carry 20 to 44.
  for (auto c :
       {Case{{9, 0}, 1}, Case{{9, 7}, 7}, Case{{9, -4}, 1}, Case{{16, 1}, 1}, Case{{25, 20}, 20}}) {
    LevelsGame game({{0, c.board}});
    game.toBoard();
    EXPECT_EQ(game.tileNumbers(), range(c.first, c.board.tiles)) << c.board.startFrom;
    EXPECT_EQ(GameState::current().nextNumber, c.first);
    // The win number is one past the highest tile, the value the counter reaches after the last
    // right tap: 7 + 9 = 16 for the board that starts at 7.
    EXPECT_EQ(game.gen()->winNumber(), c.first + c.board.tiles);
    for (GameObject *t : game.tagged("Player")) {
      int n = std::stoi(t->name);
      EXPECT_EQ(t->GetComponent<NumberTile>()->number, n);
      auto *view = t->GetComponent<SpriteRenderer>();
      EXPECT_EQ(view->sortingOrder, n);
      EXPECT_EQ(view->sprite, Sprite::gen("tile", n)) << "face n - 1 of the list";
      // A tile keeps its own number face as the last entry of its list.
      EXPECT_EQ(t->GetComponent<TileFaces>()->faces.back(), view->sprite);
      EXPECT_EQ(t->parent()->name, "Ground");
    }
  }
}

TEST(BoardGenerator, TilesFillColumnByColumnFromTheTopLeftOnePerFrame) {
  LevelsGame game({{0, {16, 1}}});
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  // Stops in the frame that lays the first tile, so the loop below can expect exactly one more
  // tile in each of the next 15 frames.
  game.stepUntil([&] { return !game.tagged("Player").empty(); });
  std::vector<Vec3> placed{game.tagged("Player")[0]->transform.position()};
  for (int frame = 0; frame < 15; ++frame) {
    game.step();
    auto tiles = game.tagged("Player");
    ASSERT_EQ(tiles.size(), placed.size() + 1) << "one tile per frame";
    // Relies on tagged() returning tiles in the order they were laid, which makes the last one the
    // newest.
    placed.push_back(tiles.back()->transform.position());
  }
  // Ground: 8 x 8 centred on (0, -0.9); cells of 2, tiles 0.14 smaller, gap right and below.
  for (int i = 0; i < 16; ++i) {
    // Dividing by 4 gives the column and the remainder gives the row. Tile 5 is in column 1, row
    // 1: x = -4 + 2 + 0.93 = -1.07 and y = -0.9 + 4 - 2 - 0.93 = 0.17.
    int col = i / 4, row = i % 4;
    EXPECT_NEAR(placed[i].x, -4 + 2 * col + (2 - 0.14f) / 2, 1e-4) << i;
    EXPECT_NEAR(placed[i].y, -0.9f + 4 - 2 * row - (2 - 0.14f) / 2, 1e-4) << i;
  }
  auto *first = game.tagged("Player")[0];
  EXPECT_NEAR(first->transform.lossyScale().x, 2 - 0.14f, 1e-4);
}

TEST(BoardGenerator, TheLastTapMovesToTheQuizOnce) {
  LevelsGame game;
  game.toBoard();
  game.winBoard();
  auto states = game.states();
  EXPECT_EQ(std::count(states.begin(), states.end(), "Quizz"), 1);
  // The counter leaves the win number as the quiz begins. Were it to stay there, the win test
  // could hold again in a later frame, which the second count after three seconds would show.
  EXPECT_EQ(GameState::current().nextNumber, 0);
  game.seconds(3);
  states = game.states();
  EXPECT_EQ(std::count(states.begin(), states.end(), "Quizz"), 1);
}

TEST(BoardGenerator, TheWinTestWaitsForABoardStart) {
  // A counter left at the level's first number (as the demo board leaves it) must not
  // count as a won board before any board is laid out.
  LevelsGame game;
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  GameState::current().nextNumber = 1;
  game.tap("StartButton");
  // Four seconds end inside the get-ready time, as a board starts between 4.4 and 4.6 seconds
  // after it is asked for.
  game.seconds(4);
  auto states = game.states();
  EXPECT_EQ(std::count(states.begin(), states.end(), "Quizz"), 0);
}

TEST(BoardGenerator, ABuildCutShortLeavesNoNumbersForTheNextBoard) {
  LevelsGame game({{0, {25, 1}}});
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  // Leaves with 5 of 25 tiles laid, so the pool still holds numbers. If the next build added to
  // them instead of starting afresh, the final list would not be exactly 1 to 25.
  game.stepUntil([&] { return game.tagged("Player").size() == 5; });
  LevelBoard *gen = game.gen();
  game.sm()->GoHome(); // hides the play area mid-build
  EXPECT_FALSE(gen->pool.empty());
  game.tap("StartButton");
  // 4.6 seconds pass the board start, and 30 frames are enough for 25 tiles at one per frame.
  game.seconds(4.6f);
  game.step(30);
  EXPECT_EQ(game.tileNumbers(), range(1, 25));
}

TEST(BoardGenerator, LeavingDuringGetReadyStartsNoBoardBehindTheWelcomePanel) {
  LevelsGame game;
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  // Goes home two seconds into the get-ready time. The four seconds that follow run past the
  // moment the board would have started, so a start left pending would show up in the states.
  game.seconds(2);
  game.sm()->GoHome();
  game.seconds(4);
  auto states = game.states();
  EXPECT_EQ(std::count(states.begin(), states.end(), "Default"), 0);
  EXPECT_FALSE(game.shown("ProgressBar"));
  EXPECT_TRUE(game.shown("WelcomePanel"));
  game.tap("StartButton"); // the next request still starts its board
  game.seconds(4.6f);
  EXPECT_EQ(game.states().back(), "Default");
}

TEST(BoardGenerator, TheComingCountrysFlagShowsWhileGettingReady) {
  LevelsGame game;
  game.toBoard();
  auto *flag = game.anyObject("Flag")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(flag->sprite.key, "flags/0.png");
  // Only the index changes before Play(), and no frame runs before the flag is read, so Play()
  // itself must set the flag.
  GameState::current().levelIndex = 1;
  game.gen()->Play();
  EXPECT_EQ(flag->sprite.key, "flags/1.png");
  EXPECT_EQ(game.gen()->tileCount, 9) << "the board itself is the old one until its start";
}

TEST(BoardGenerator, APreviousBoardStaysUntilTheNewOneStarts) {
  LevelsGame game;
  game.toBoard();
  game.gen()->Play();
  // Just short of the board start, the nine old tiles must still be there. The next 0.2 seconds
  // cross it, and ten frames then lay the nine new tiles.
  game.seconds(4.4f);
  EXPECT_EQ(game.tagged("Player").size(), 9u);
  game.seconds(0.2f);
  game.step(10);
  EXPECT_EQ(game.tileNumbers(), range(1, 9)) << "the old tiles went before the new ones";
}

// Tap rule and scoring --------------------------------------------------------------------------

TEST(TapScoring, PointsAreWholeSecondsLeftClampedToOneAndHundred) {
  struct Case {
    float max, left;
    int points;
  };
  // The fraction is dropped before the lower limit applies: 0.4 becomes 0 and is raised to 1, 7.9
  // gives 7, and 180 is cut to 100.
  for (auto c : {Case{10, 0.4f, 1}, Case{10, 7.9f, 7}, Case{250, 180, 100}}) {
    LevelsGame game({}, c.max);
    game.toBoard();
    perTapBar()->setValue(c.left);
    int before = GameState::current().score;
    game.tap("1");
    EXPECT_EQ(GameState::current().score - before, c.points) << c.left;
    EXPECT_EQ(GameState::current().bestScore, GameState::current().score);
    EXPECT_EQ(game.object("Points")->GetComponent<Text>()->text, "+ " + std::to_string(c.points));
    // The tap refills the bar, and one frame of 1/60 second has already drained from it by the
    // time it is read.
    EXPECT_FLOAT_EQ(perTapBar()->value(), perTapBar()->maxValue - 1.0f / 60) << "refilled";
  }
  // A bar far beyond an int's range (content may not set one) still scores the most.
  LevelsGame game;
  game.toBoard();
  // Converting 1e30 to int is undefined in C++, so the value has to be limited to 100 while it is
  // still a float.
  perTapBar()->maxValue = 1e30f;
  perTapBar()->setValue(1e30f);
  int before = GameState::current().score;
  game.tap("1");
  EXPECT_EQ(GameState::current().score - before, 100);
}

TEST(TapScoring, ARightTapAdvancesFlipsAndTurnsTheTile) {
  LevelsGame game;
  game.toBoard();
  game.tap("1");
  EXPECT_EQ(GameState::current().nextNumber, 2);
  EXPECT_NE(game.object("Boom"), nullptr);
  // Gives the turn time to finish before the face and the 180 degree angle are read.
  game.seconds(0.2f);
  GameObject *one = game.object("1");
  EXPECT_EQ(one->GetComponent<SpriteRenderer>()->sprite, Sprite::gen("tile-done"));
  EXPECT_NEAR(one->transform.eulerAngles().y, 180, 1e-2);
  int score = GameState::current().score;
  // Tile 1 is no longer the next number, so without the one-tap rule this second tap would be
  // judged as a wrong one.
  game.tap("1");
  EXPECT_EQ(GameState::current().nextNumber, 2) << "a tile takes one tap";
  EXPECT_EQ(GameState::current().score, score);
}

TEST(TapScoring, WithTheBarRunOutTapsStillAdvanceButScoreNothing) {
  LevelsGame game({}, 2);
  game.toBoard();
  // The bar holds 2 seconds, so 2.1 seconds empty it before the first tap. That tap still counts,
  // but gives no points, shows no popup and does not refill the bar.
  game.seconds(2.1f);
  EXPECT_TRUE(GameState::current().perTapBarRanOut);
  EXPECT_FALSE(game.shown("AgainsstTime"));
  game.tap("1");
  EXPECT_EQ(GameState::current().nextNumber, 2);
  EXPECT_EQ(GameState::current().score, 0);
  EXPECT_FALSE(game.shown("PointsPopup"));
  EXPECT_EQ(perTapBar()->value(), 0);
}

TEST(TapScoring, IgnoredTapsPlayNoSound) {
  struct Case {
    int fingers;
    bool canPlay;
  };
  // Each case has one reason to ignore the tap: the touch count in the first, canPlay in the
  // second. In both, the counter stays at 1 and no effect starts.
  for (auto c : {Case{1, true}, Case{0, false}}) {
    LevelsGame game;
    game.toBoard();
    auto *audio = game.find<AudioManager>();
    int clicks = audio->effectsPlayer->plays();
    // The touches and the flag are set after toBoard(), so that the board is reached by ordinary
    // play first.
    game.touches(c.fingers);
    GameState::current().canPlay = c.canPlay;
    game.tap("1");
    EXPECT_EQ(GameState::current().nextNumber, 1);
    EXPECT_EQ(audio->effectsPlayer->plays(), clicks);
  }
}

TEST(TapScoring, AWrongTapLosesAndFreezesTheBoard) {
  LevelsGame game;
  game.toBoard();
  std::vector<Vec3> before;
  for (auto *t : game.tagged("Player"))
    before.push_back(t->transform.position());
  // Tile 1 is due, so tapping 5 loses the level at once in the game state, while the move to the
  // GameOver state comes later.
  game.tap("5");
  EXPECT_TRUE(GameState::current().levelLost);
  EXPECT_EQ(game.object("5")->GetComponent<SpriteRenderer>()->sprite, Sprite::gen("tile-wrong"));
  EXPECT_EQ(game.find<AudioManager>()->effectsPlayer->playingClip(),
            game.find<AudioManager>()->gameOverSound);
  game.tap("1");
  EXPECT_EQ(GameState::current().nextNumber, 1) << "nothing counts after a wrong tap";
  game.find<TileShuffler>()->shuffle(1);
  auto tiles = game.tagged("Player");
  for (size_t i = 0; i < tiles.size(); ++i)
    EXPECT_EQ(tiles[i]->transform.position(), before[i]) << "no tile wanders";
  // The state is still Default after 0.6 seconds and has become GameOver after 0.75, so the wrong
  // tile stays in view for a moment.
  game.seconds(0.6f);
  EXPECT_EQ(game.states().back(), "Default");
  game.seconds(0.15f);
  EXPECT_EQ(game.states().back(), "GameOver");
}

// Wandering tiles ---------------------------------------------------------------------------------

TEST(WanderingTiles, CornerAndEdgeTilesSeeOnlyTheirBoardSides) {
  using D = NumberTile::Direction;
  LevelsGame game;
  game.toBoard();
  auto tiles = game.tagged("Player"); // in laying order: column by column from the top left
  std::vector<Vec3> home;
  for (auto *t : tiles)
    home.push_back(t->transform.position());
  struct Case {
    size_t index;
    std::set<D> sides;
  };
  // On the 3 by 3 board laid by columns, index 0 is the top left corner, 1 the middle of the left
  // edge, 4 the centre and 8 the bottom right corner.
  Case cases[] = {{0, {D::Right, D::Down}},
                  {1, {D::Right, D::Down, D::Up}},
                  {4, {D::Right, D::Down, D::Left, D::Up}},
                  {8, {D::Left, D::Up}}};
  for (auto &c : cases) {
    std::set<D> seen;
    // The side is picked at random, hence the many trials. If the centre tile's four sides are
    // equally likely, the chance of missing one in 40 trials is about 4 in 100,000.
    for (int trial = 0; trial < 40; ++trial) {
      auto *p = tiles[c.index]->GetComponent<NumberTile>();
      p->SwapWithANeighbour();
      EXPECT_TRUE(p->freeSides.empty()) << "emptied after each check";
      // Recorded before time advances and the board is put back, so it is the side chosen in this
      // very trial.
      seen.insert(p->direction);
      game.seconds(0.15f);
      for (size_t i = 0; i < tiles.size(); ++i) // put the board back for the next trial
        tiles[i]->transform.setPosition(home[i]);
      // Marks left from this trial would otherwise carry over into the next one.
      game.find<TileShuffler>()->clearMarks();
    }
    // Comparing whole sets fails both for a side that was never chosen and for one that leads off
    // the board.
    EXPECT_EQ(seen, c.sides) << "tile " << c.index;
  }
}

TEST(WanderingTiles, APassSwapsOneTileWithAFreeNeighbourAndResetsItsMarks) {
  LevelsGame game;
  game.toBoard();
  // Keyed by tile name, so a tile is compared with its own old place whatever order the tiles are
  // listed in.
  std::map<std::string, Vec3> before;
  for (auto *t : game.tagged("Player"))
    before[t->name] = t->transform.position();
  game.find<TileShuffler>()->shuffle(1);
  int marked = 0;
  for (auto *t : game.tagged("Player"))
    marked += t->GetComponent<MovedMark>() != nullptr;
  // Only the tile that starts the swap carries the mark, although two tiles move.
  EXPECT_EQ(marked, 1);
  game.seconds(0.2f);
  int moved = 0;
  for (auto *t : game.tagged("Player"))
    moved += !(t->transform.position() == before[t->name]);
  EXPECT_EQ(moved, 2) << "two tiles traded places";
  // Brings the total to 0.35 seconds after the pass, by which time the reset has run: marks
  // removed, colliders solid again and the swap status back at 1.
  game.seconds(0.15f);
  for (auto *t : game.tagged("Player")) {
    EXPECT_EQ(t->GetComponent<MovedMark>(), nullptr);
    EXPECT_FALSE(t->GetComponent<BoxCollider2D>()->isTrigger);
    EXPECT_EQ(t->GetComponent<TileFaces>()->swapStatus, 1);
  }
  std::vector<Vec3> cells, after;
  for (auto &[name, p] : before)
    cells.push_back(p);
  for (auto *t : game.tagged("Player"))
    after.push_back(t->transform.position());
  // The comparison is exact, so a moved tile has to end on the very position of a cell and not
  // merely near it.
  for (Vec3 p : after)
    EXPECT_NE(std::find(cells.begin(), cells.end(), p), cells.end()) << "tiles stay on cells";
}

TEST(WanderingTiles, ZeroPassesMoveNothingAndOnlyScheduleAReset) {
  LevelsGame game;
  game.toBoard();
  auto *metro = game.find<TileShuffler>();
  metro->shuffle(0);
  // The reset is scheduled even when no tile was picked, so callers can count on it after any
  // number of passes.
  EXPECT_TRUE(metro->IsInvoking("clearMarks"));
  for (auto *t : game.tagged("Player"))
    EXPECT_EQ(t->GetComponent<MovedMark>(), nullptr);
}

TEST(WanderingTiles, TheResetWaitsWhileTheGameIsPaused) {
  LevelsGame game;
  game.toBoard();
  game.find<TileShuffler>()->shuffle(1);
  // The reset runs on scaled time: two seconds at scale 0 leave the mark in place, and it goes
  // within 0.35 seconds once the scale is 1 again.
  Time::timeScale = 0;
  game.seconds(2);
  int marked = 0;
  for (auto *t : game.tagged("Player"))
    marked += t->GetComponent<MovedMark>() != nullptr;
  EXPECT_EQ(marked, 1);
  Time::timeScale = 1;
  game.seconds(0.35f);
  for (auto *t : game.tagged("Player"))
    EXPECT_EQ(t->GetComponent<MovedMark>(), nullptr);
}

// Time bars ---------------------------------------------------------------------------------------

TEST(TimeBars, TheCountdownLosesTheLevelAndTheLabelRounds) {
  // The third value of the board is its countdown in seconds.
  LevelsGame game({{0, {9, 1, 10}}});
  game.toBoard();
  auto *bars = game.find<LevelTimer>();
  game.seconds(0.4f - (bars->secondsShown - 10 + 0.0f)); // nothing: the bar armed at board start
  struct Case {
    float left;
    const char *label;
  };
  for (auto c : {Case{9.6f, "10"}, Case{9.4f, "09"}, Case{0.4f, "00"}}) {
    // One frame takes 1/60 second off before the label is written, so that much is added first.
    // The label then rounds to the nearest second in two digits: 9.6 gives 10, 9.4 gives 09 and
    // 0.4 gives 00.
    bars->secondsShown = c.left + 1.0f / 60;
    game.step();
    EXPECT_EQ(bars->countdownLabel->text, c.label) << c.left;
  }
  // The last case left 0.4 seconds on the clock, so the loss arrives here by the countdown running
  // out.
  game.stepUntil([] { return GameState::current().phase == LevelPhase::GameOver; });
  EXPECT_FALSE(GameState::current().canPlay);
  EXPECT_TRUE(bars->stopped);
}

TEST(TimeBars, ACountdownOfZeroIsLostInItsFirstFrame) {
  LevelsGame game({{0, {9, 1, 0}}});
  game.load("Levels");
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.tap("StartButton");
  // Waits for the board start itself, as the countdown must not lose the level during the
  // get-ready time. One frame later it has to be lost.
  game.stepUntil([&] { return game.gen()->boardStarted(); });
  game.step();
  EXPECT_EQ(GameState::current().phase, LevelPhase::GameOver);
}

TEST(TimeBars, BothBarsStandStillAtTimeScaleZero) {
  LevelsGame game;
  game.toBoard();
  auto *bars = game.find<LevelTimer>();
  // Both values are read before the pause and compared exactly afterwards, so even one frame's
  // drain would fail.
  float countdown = bars->countdown->value(), perTap = perTapBar()->value();
  Time::timeScale = 0;
  game.seconds(3);
  EXPECT_EQ(bars->countdown->value(), countdown);
  EXPECT_EQ(perTapBar()->value(), perTap);
}

TEST(TimeBars, TheBarsEmptyingTogetherSetTheFlagsThenLose) {
  // The countdown and the per-tap bar both get 3 seconds, so they run out together.
  LevelsGame game({{0, {9, 1, 3}}}, 3);
  game.toBoard();
  game.stepUntil([] { return GameState::current().phase == LevelPhase::GameOver; });
  EXPECT_TRUE(GameState::current().perTapBarRanOut);
  EXPECT_TRUE(GameState::current().perTapBarRanOut);
}

} // namespace

namespace {

// Small timed bars ----------------------------------------------------------------------------

TEST(TimedBars, TheNextButtonShowsAfterEightWholeSecondsWithAPopUp) {
  LevelsGame game;
  game.toBoard();
  // Sets the phase and switches directly, which reaches the game over screen without losing a
  // board.
  GameState::current().phase = LevelPhase::GameOver;
  game.sm()->SwitchState();
  game.seconds(1.05f);
  ASSERT_TRUE(game.shown("SkipTimer"));
  int sounds = AudioManager::Instance()->effectsPlayer->plays();
  // With the 0.15 seconds below, this brackets the moment: the button is hidden after 7.9 seconds
  // of the bar and shown after 8.05.
  game.seconds(7.9f);
  EXPECT_FALSE(game.shown("SkipButton"));
  game.seconds(0.15f);
  EXPECT_TRUE(game.shown("SkipButton"));
  EXPECT_FALSE(game.shown("SkipTimer")) << "the bar goes once it has done its work";
  EXPECT_EQ(AudioManager::Instance()->effectsPlayer->playingClip(),
            AudioManager::Instance()->popupSound);
  EXPECT_GT(AudioManager::Instance()->effectsPlayer->plays(), sounds);
}

TEST(TimedBars, ABarThatCannotReachEightNeverShowsNext) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto *bar = game.anyObject("SkipTimer")->GetComponent<Slider>();
  // A slider holds its value within its maximum, so with 7 it can never reach the 8 that shows the
  // button. It is set before the panel is activated and the bar begins to run.
  bar->maxValue = 7;
  game.anyObject("GameOver")->SetActive(true);
  game.seconds(20);
  EXPECT_FALSE(game.shown("SkipButton"));
  auto *config = game.anyObject("SkipTimer")->parent()->GetComponent<SkipOfferTimer>();
  // Twenty seconds have passed, yet the timer may exceed 9 by no more than the one frame in which
  // it crossed it.
  EXPECT_LE(config->Timer(), 9 + 1.0f / 60) << "the timer stops growing past 9";
}

TEST(TimedBars, TheRouteMarkerStepsAtMostItsStepPerFrame) {
  LevelsGame game;
  game.load("Levels");
  game.step();
  auto *plane = game.object("Plane")->GetComponent<RectTransform>();
  Vec2 last = plane->anchoredPosition;
  for (int i = 0; i < 400; ++i) {
    // Alternates short and long frames. The limit of 6 is per frame, so a long frame must not
    // carry the marker further than that.
    game.step(1, i % 2 ? 1.0f / 30 : 1.0f / 120);
    // The marker is hidden at some point, and its position is not checked from then on.
    if (!game.shown("Plane"))
      break;
    EXPECT_LE((plane->anchoredPosition - last).length(), 6 + 1e-3);
    last = plane->anchoredPosition;
  }
}

} // namespace
