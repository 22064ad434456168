// Ambient motion: decorations released from below, hovering elements, gliding elements and
// the collected way-points.
#include "home/Glide.hpp"
#include "home/PointerHover.hpp"
#include "home/RouteWaypoints.hpp"
#include "home/SkyDecorations.hpp"
#include "platform/Engine.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace plv;

namespace {

Prefab decoration(const char *name) {
  return {name, [](GameObject &o) { o.tag = "decoration"; }, {1, 1, 1}};
}

struct Release {
  std::string name;
  double at;
  Vec3 where;
  Ref<GameObject> clone;
};

// Steps frame by frame and notes every decoration that appears.
std::vector<Release> watch(Driver &game, float seconds, std::vector<Release> seen = {}) {
  int frames = static_cast<int>(seconds * 50 + 0.5f);
  for (int f = 0; f < frames; ++f) {
    for (GameObject *o : game.tagged("decoration")) {
      bool known = false;
      for (const Release &r : seen)
        known = known || r.clone.get() == o;
      if (!known)
        seen.push_back({o->name, Time::time(), o->transform.position(), o});
    }
    game.step(1, 0.02f);
  }
  return seen;
}

GameObject *releaser(bool active = true) {
  World::get().beginBuild();
  GameObject *o = World::get().create("Fun");
  auto *fun = o->AddComponent<SkyDecorations>();
  fun->balloon = decoration("Balloon");
  fun->cloud = decoration("Cloud");
  fun->plane = decoration("Plane");
  o->SetActive(active);
  World::get().endBuild();
  return o;
}

} // namespace

TEST(Decorations, OneAtOnceThenOneEveryFiveOrSixSecondsFromTheBottomLine) {
  Driver game;
  releaser();
  std::vector<Release> seen = watch(game, 1200);
  ASSERT_GT(seen.size(), 150u);
  EXPECT_NEAR(seen[0].at, 0, 0.021) << "the first at once";
  std::map<std::string, int> counts;
  std::map<int, int> gaps;
  for (size_t i = 0; i < seen.size(); ++i) {
    const Release &r = seen[i];
    ++counts[r.name];
    EXPECT_GE(r.where.x, -2.7f);
    EXPECT_LE(r.where.x, 2.7f);
    EXPECT_EQ(r.where.y, -6.7f);
    EXPECT_EQ(r.where.z, 0);
    if (i > 0) {
      double gap = r.at - seen[i - 1].at;
      int whole = static_cast<int>(std::lround(gap));
      EXPECT_NEAR(gap, whole, 0.021) << i;
      ++gaps[whole];
    }
  }
  EXPECT_EQ(gaps.size(), 2u);
  EXPECT_GT(gaps[5], 40);
  EXPECT_GT(gaps[6], 40);
  // Three templates, each about a third of the time.
  ASSERT_EQ(counts.size(), 3u);
  for (auto &[name, n] : counts)
    EXPECT_NEAR(n, seen.size() / 3.0, seen.size() * 0.1) << name;
  // Releases spread over the whole line.
  float lo = 0, hi = 0;
  for (const Release &r : seen) {
    lo = std::fmin(lo, r.where.x);
    hi = std::fmax(hi, r.where.x);
  }
  EXPECT_LT(lo, -2.4f);
  EXPECT_GT(hi, 2.4f);
}

TEST(Decorations, EachCloneGoesTenSecondsAfterItsRelease) {
  Driver game;
  releaser();
  std::vector<Release> seen = watch(game, 9.9f);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen[0].clone) << "still there at 9.9 s";
  seen = watch(game, 0.2f, seen);
  EXPECT_FALSE(seen[0].clone) << "gone at 10 s";
  Time::timeScale = 0;
  Ref<GameObject> second = seen[1].clone;
  size_t alive = game.tagged("decoration").size();
  game.step(2000, 0.02f);
  EXPECT_TRUE(second) << "paused time keeps it";
  EXPECT_EQ(game.tagged("decoration").size(), alive) << "and releases none";
  Time::timeScale = 1;
}

TEST(Decorations, HidingTheReleaserStopsReleasesButClonesStillGo) {
  Driver game;
  GameObject *fun = releaser();
  std::vector<Release> seen = watch(game, 6.5f);
  ASSERT_EQ(seen.size(), 2u);
  fun->SetActive(false);
  seen = watch(game, 30, seen);
  EXPECT_EQ(seen.size(), 2u) << "no more releases";
  EXPECT_TRUE(game.tagged("decoration").empty()) << "both gone on time";
  // A releaser that starts hidden releases nothing until shown.
  World::reset();
  GameObject *late = releaser(false);
  EXPECT_TRUE(watch(game, 12).empty());
  late->SetActive(true);
  EXPECT_EQ(watch(game, 1).size(), 1u);
}

// Hovering elements ------------------------------------------------------------------------

namespace {
struct Hover {
  Driver game;
  Camera *cam = nullptr;
  RectTransform *el[3] = {};
  Hover(Vec2 start) {
    World::get().beginBuild();
    GameObject *c = World::get().create("Main Camera");
    c->transform.localPosition = {0, 0, -10};
    cam = c->AddComponent<Camera>();
    cam->orthographicSize = 7.74f;
    GameObject *canvas = World::get().create("Canvas");
    auto *cv = canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    auto *mt = canvas->AddComponent<PointerHover>();
    mt->canvas = cv;
    for (int i = 0; i < 3; ++i) {
      el[i] = World::get().create("dot" + std::to_string(i), canvas)->AddComponent<RectTransform>();
      el[i]->anchoredPosition = start;
    }
    mt->first = el[0];
    mt->second = el[1];
    mt->third = el[2];
    World::get().endBuild();
  }
  PointerHover *mt() const { return FindObjectOfType<PointerHover>(); }
};
} // namespace

TEST(Hovering, WithoutATouchTheElementsDriftTowardTheBottomEachAtItsOwnPace) {
  Hover h({0, 500});
  h.game.step();
  EXPECT_EQ(h.mt()->hoverPoint, (Vec2{0, -500}));
  // After one frame each has covered its share of the 1000 units, give or take its tremble.
  struct Case {
    float share, radius;
  };
  const Case cases[] = {{0.0005f, 10}, {0.005f, 12}, {0.001f, 15}};
  for (int i = 0; i < 3; ++i) {
    float moved = 500 - h.el[i]->anchoredPosition.y;
    EXPECT_NEAR(moved, 1000 * cases[i].share, cases[i].radius * cases[i].share + 1e-3) << i;
  }
  h.game.step(3000);
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(h.el[i]->anchoredPosition.y, 500) << i;
  EXPECT_LT(h.el[1]->anchoredPosition.y, h.el[2]->anchoredPosition.y) << "mg2 is the quickest";
  EXPECT_LT(h.el[2]->anchoredPosition.y, h.el[0]->anchoredPosition.y) << "mg3 next";
  h.game.step(20000);
  EXPECT_NEAR(h.el[1]->anchoredPosition.y, -500, 15) << "within its tremble of the point";
}

TEST(Hovering, ATouchMovesTheHoverPointToThePointerTimes125) {
  Hover h({0, 0});
  h.game.pressAt(h.cam->WorldToScreenPoint({0, 0, 0}));
  h.game.step();
  EXPECT_NEAR(h.mt()->hoverPoint.x, 0, 1e-3);
  EXPECT_NEAR(h.mt()->hoverPoint.y, 0, 1e-3);
  h.game.moveTo(h.cam->WorldToScreenPoint({1, -2, 0}));
  h.game.step();
  EXPECT_NEAR(h.mt()->lastPointer.x, 1, 1e-4);
  EXPECT_NEAR(h.mt()->lastPointer.y, -2, 1e-4);
  EXPECT_NEAR(h.mt()->hoverPoint.x, 125, 1e-2);
  EXPECT_NEAR(h.mt()->hoverPoint.y, -250, 1e-2);
  // Lifted: the point stays where the finger was.
  h.game.releaseAt(h.cam->WorldToScreenPoint({1, -2, 0}));
  h.game.step();
  h.game.moveTo(h.cam->WorldToScreenPoint({3, 3, 0}));
  h.game.step();
  EXPECT_NEAR(h.mt()->hoverPoint.x, 125, 1e-2);
}

// Gliding elements ---------------------------------------------------------------------------

namespace {
RectTransform *rectAt(const char *name, Vec2 at, GameObject *parent) {
  auto *r = World::get().create(name, parent)->AddComponent<RectTransform>();
  r->anchoredPosition = at;
  return r;
}
} // namespace

TEST(Gliding, MovetoStartsFromItsPlaceOnEveryShowingAndCoversFivePercentAFrame) {
  Driver game;
  World::get().beginBuild();
  GameObject *canvas = World::get().create("Canvas");
  canvas->AddComponent<Canvas>();
  RectTransform *from = rectAt("From", {-400, 0}, canvas);
  RectTransform *to = rectAt("To", {0, 100}, canvas);
  RectTransform *title = rectAt("Title", {50, 50}, canvas);
  auto *m = title->gameObject()->AddComponent<Glide>();
  m->start = from;
  m->target = to;
  World::get().endBuild();
  EXPECT_EQ(title->anchoredPosition, (Vec2{-400, 0})) << "placed when shown";
  game.step();
  EXPECT_NEAR(title->anchoredPosition.x, -380, 1e-3);
  EXPECT_NEAR(title->anchoredPosition.y, 5, 1e-3);
  game.step(200);
  EXPECT_NEAR(title->anchoredPosition.x, 0, 0.1);
  EXPECT_NEAR(title->anchoredPosition.y, 100, 0.1);
  title->gameObject()->SetActive(false);
  title->gameObject()->SetActive(true);
  EXPECT_EQ(title->anchoredPosition, (Vec2{-400, 0})) << "each showing starts again";
  // A target where it starts: it stays put.
  to->anchoredPosition = from->anchoredPosition;
  game.step(10);
  EXPECT_EQ(title->anchoredPosition, (Vec2{-400, 0}));
}

TEST(Gliding, TranslateRectCoversItsSpeedAsAShareOfTheWayClampedToOne) {
  struct Case {
    float speed;
    float x; // after one frame, from 0 toward 100
  };
  for (Case c : {Case{1, 100}, Case{0, 0}, Case{2.5f, 100}, Case{0.25f, 25}, Case{-1, 0}}) {
    Driver game;
    World::get().beginBuild();
    GameObject *canvas = World::get().create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform *to = rectAt("To", {100, 0}, canvas);
    RectTransform *el = rectAt("El", {0, 0}, canvas);
    auto *t = el->gameObject()->AddComponent<Glide>();
    t->target = to;
    t->speed = c.speed;
    World::get().endBuild();
    game.step();
    EXPECT_NEAR(el->anchoredPosition.x, c.x, 1e-4) << c.speed;
  }
}

TEST(WayPoints, TheRouteAndTheActivePathObjectsAreCollectedAtStart) {
  Driver game;
  World::get().beginBuild();
  GameObject *route = World::get().create("Route");
  route->transform.localPosition = {1, 2, 0};
  std::vector<Ref<GameObject>> dots;
  for (int i = 0; i < 3; ++i) {
    GameObject *d = World::get().create("Dot" + std::to_string(i), route);
    d->transform.localPosition = {float(i), 0, 0};
    d->tag = "path";
    dots.push_back(d);
  }
  GameObject *hidden = World::get().create("Hidden");
  hidden->tag = "path";
  hidden->SetActive(false);
  auto *f = route->AddComponent<RouteWaypoints>();
  f->dots = dots;
  World::get().endBuild();
  game.step();
  ASSERT_EQ(f->positions.size(), 3u);
  EXPECT_EQ(f->positions[2], (Vec3{3, 2, 0})) << "world positions";
  EXPECT_EQ(f->pathObjects.size(), 3u) << "the hidden one is not found";
}
