// The globe: rotations, camera rays against spheres, drag rotation and the slow turn.
#include "home/GlobeDrag.hpp"
#include "home/HomeMenu.hpp"
#include "home/SteadySpin.hpp"
#include "platform/Engine.hpp"
#include "platform/GlobeMap.hpp"
#include "platform/draw/GlobeDrawer.hpp"
#include "testing/Driver.hpp"
#include "platform/draw/NullExecutor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace plv;

namespace {

// Orientation equality: q and -q are the same turn.
bool sameTurn(Quat a, Quat b, float tolerance = 1e-6f) {
  return std::fabs(Quat::Dot(a, b)) > 1 - tolerance;
}

// Plain rotations about the world axes, in double precision.
struct V {
  double x, y, z;
};
V aboutX(V v, double deg) {
  double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
V aboutY(V v, double deg) {
  double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
V aboutZ(V v, double deg) {
  double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

TEST(Rotation, EulerTurnsZThenXThenYAboutTheWorldAxes) {
  const Vec3 angles[] = {{0, 88.9f, -49.5f},
                         {-27.5f, 80.4f, -65.4f},
                         {53.72f, -10.36f, -10.113f},
                         {-56.841f, -52.642f, 48.743f},
                         {90, 30, 20},
                         {-90, 200, 370}};
  const V points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -0.5, 0.8}};
  for (Vec3 a : angles)
    for (V p : points) {
      V want = aboutY(aboutX(aboutZ(p, a.z), a.x), a.y);
      Vec3 got = Quat::Euler(a) * Vec3{float(p.x), float(p.y), float(p.z)};
      EXPECT_NEAR(got.x, want.x, 1e-5) << a.x << " " << a.y << " " << a.z;
      EXPECT_NEAR(got.y, want.y, 1e-5) << a.x << " " << a.y << " " << a.z;
      EXPECT_NEAR(got.z, want.z, 1e-5) << a.x << " " << a.y << " " << a.z;
    }
}

TEST(Rotation, EulerAnglesReadBackTheSameTurnWithEachAngleIn0To360) {
  const float xs[] = {-180, -135, -90, -89.99f, -89.5f, -60, -1,
                      0,    0.5f, 45,  89.5f,   89.99f, 90,  170};
  const float others[] = {-400, -180, -49.5f, -0.001f, 0, 33, 88.9f, 180, 270, 359.999f, 725};
  for (float x : xs)
    for (float y : others)
      for (float z : others) {
        Quat q = Quat::Euler(x, y, z);
        Vec3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
          ASSERT_GE(c, 0.0f) << x << " " << y << " " << z;
          ASSERT_LT(c, 360.0f) << x << " " << y << " " << z;
          ASSERT_FALSE(std::signbit(c)) << "never -0";
        }
        ASSERT_TRUE(sameTurn(Quat::Euler(e), q)) << x << " " << y << " " << z;
      }
  // Off the poles the angles themselves come back.
  Vec3 e = Quat::Euler(-23.772f, 80.51f, -66.243f).eulerAngles();
  EXPECT_NEAR(e.x, 360 - 23.772f, 1e-3);
  EXPECT_NEAR(e.y, 80.51f, 1e-3);
  EXPECT_NEAR(e.z, 360 - 66.243f, 1e-3);
}

TEST(Rotation, AngleAxisWithoutAnAxisIsNoTurn) {
  Quat q = Quat::AngleAxis(90, {0, 0, 0});
  EXPECT_EQ(Quat::Dot(q, q), 1.0f);
  EXPECT_TRUE(q == Quat::Identity());
}

TEST(Rotation, LerpIsNormalisedClampedExactAtItsEndsAndTakesTheShortArc) {
  Quat a = Quat::Euler(10, 20, 30), b = Quat::Euler(-40, 100, 5);
  struct Case {
    float t;
    Quat want;
  };
  for (Case c : {Case{0, a}, Case{-1, a}, Case{1, b}, Case{1.5f, b}, Case{7, b}}) {
    Quat r = Quat::Lerp(a, b, c.t);
    EXPECT_NEAR(r.x, c.want.x, 1e-6) << c.t;
    EXPECT_NEAR(r.y, c.want.y, 1e-6) << c.t;
    EXPECT_NEAR(r.z, c.want.z, 1e-6) << c.t;
    EXPECT_NEAR(r.w, c.want.w, 1e-6) << c.t;
  }
  Quat half = Quat::Lerp(a, b, 0.5f);
  EXPECT_NEAR(Quat::Dot(half, half), 1, 1e-6);
  EXPECT_NEAR(Quat::Dot(half, a), Quat::Dot(half, b), 1e-6) << "halfway";
  Quat minusB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(sameTurn(Quat::Lerp(a, minusB, 0.3f), Quat::Lerp(a, b, 0.3f)))
      << "-b is the same turn as b: never the long way round";
}

TEST(Rotation, TwoRotationsAreEqualWhenTheirDotProductIsAbove0999999) {
  // A turn about z whose dot product with no turn is exactly `dot`.
  auto turnWithDot = [](double dot) {
    return Quat::AngleAxis(static_cast<float>(2 * std::acos(dot) * 180 / M_PI), {0, 0, 1});
  };
  EXPECT_TRUE(turnWithDot(0.9999996) == Quat::Identity());
  EXPECT_FALSE(turnWithDot(0.999998) == Quat::Identity());
  EXPECT_FALSE(turnWithDot(0.99) == Quat::Identity());
}

// A camera at z = -10 looking along +z, and spheres in front of it -----------------------------

class Spheres : public ::testing::Test {
protected:
  Driver game;
  Camera *cam = nullptr;
  void SetUp() override {
    World::get().beginBuild();
    GameObject *c = World::get().create("Main Camera");
    c->transform.localPosition = {0, 0, -10};
    cam = c->AddComponent<Camera>();
    cam->orthographicSize = 5;
    World::get().endBuild();
  }
  GameObject *sphere(const char *name, Vec3 at, float diameter) {
    GameObject *o = CreatePrimitive(PrimitiveType::Sphere);
    o->name = name;
    o->transform.localPosition = at;
    o->transform.localScale = {diameter, diameter, diameter};
    return o;
  }
  Ray rayAt(Vec3 world) { return cam->ScreenPointToRay(cam->WorldToScreenPoint(world)); }
};

TEST_F(Spheres, APrimitiveSphereIsOneUnitAcrossWithAMeshAndACollider) {
  GameObject *o = CreatePrimitive(PrimitiveType::Sphere, Color::Hex(0xef476f));
  EXPECT_EQ(o->name, "Sphere");
  ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(o->GetComponent<MeshRenderer>()->mesh, MeshRenderer::Mesh::Sphere);
  EXPECT_EQ(o->GetComponent<MeshRenderer>()->material.color, Color::Hex(0xef476f));
  ASSERT_NE(o->GetComponent<SphereCollider>(), nullptr);
  EXPECT_EQ(o->GetComponent<SphereCollider>()->worldRadius(), 0.5f);
  EXPECT_EQ(o->parent(), nullptr);
}

TEST_F(Spheres, TheCameraRayMeetsTheNearestSphereAtItsNearSurface) {
  sphere("far", {0, 0, 5}, 4);
  sphere("near", {0, 0, 0}, 2);
  Ray ray = rayAt({0.5f, 0, 0});
  EXPECT_NEAR(ray.origin.z, -10, 1e-6) << "from the camera's plane";
  EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
  RayHit hit = Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "near");
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4);
  EXPECT_NEAR(hit.point.z, -std::sqrt(0.75f), 1e-4);
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.75f), 1e-4);
  // Past the near sphere's edge the far one is met.
  hit = Physics::Raycast(rayAt({1.5f, 0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "far");
  EXPECT_FALSE(Physics::Raycast(rayAt({3, 3, 0}))) << "beside both";
  EXPECT_FALSE(Physics::Raycast(ray, 9)) << "beyond its reach";
  // A longer direction is the same ray.
  RayHit scaled = Physics::Raycast({ray.origin, {0, 0, 4}});
  ASSERT_TRUE(scaled);
  EXPECT_NEAR(scaled.distance, 10 - std::sqrt(0.75f), 1e-4);
}

TEST_F(Spheres, HiddenSpheresAndSpheresBehindTheRayAreNotMet) {
  GameObject *near = sphere("near", {0, 0, 0}, 2);
  sphere("behind", {0, 0, -20}, 2);
  near->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(rayAt({0, 0, 0})));
  near->SetActive(true);
  Destroy(near);
  EXPECT_FALSE(Physics::Raycast(rayAt({0, 0, 0}))) << "going at the end of the frame";
  // From inside a sphere the ray meets it where it leaves.
  sphere("room", {0, 0, 0}, 4);
  RayHit hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.z, 2, 1e-5);
}

TEST_F(Spheres, TheRayFollowsTheCamera) {
  cam->gameObject()->transform.localPosition = {2, -1, -10};
  sphere("ball", {2, -1, 0}, 1);
  Ray ray = cam->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
  EXPECT_NEAR(ray.origin.x, 2, 1e-5);
  EXPECT_NEAR(ray.origin.y, -1, 1e-5);
  EXPECT_TRUE(Physics::Raycast(ray));
}

namespace {
struct PressLog : Behaviour {
  std::vector<std::string> seen;
  void OnMouseDown() override { seen.push_back("down"); }
  void OnMouseDrag() override { seen.push_back("drag"); }
  void OnMouseUp() override { seen.push_back("up"); }
};
} // namespace

TEST_F(Spheres, PressesReachASphereWhenNoFlatColliderIsInFront) {
  GameObject *ball = sphere("ball", {0, 0, 0}, 2);
  auto *log = ball->AddComponent<PressLog>();
  Vec2 at = cam->WorldToScreenPoint({0, 0, 0});
  game.pressAt(at);
  game.step(3);
  game.releaseAt(at);
  game.step();
  std::vector<std::string> want{"down", "drag", "drag", "drag", "up"};
  EXPECT_EQ(log->seen, want);
  log->seen.clear();
  World::get().create("tile")->AddComponent<BoxCollider2D>();
  game.pressAt(at);
  game.releaseAt(at);
  game.step();
  EXPECT_TRUE(log->seen.empty()) << "the flat tile in front takes the press";
}

TEST(PointerAxes, MovementCountsFromWhereThePressLanded) {
  Driver game;
  game.moveTo({100, 100});
  game.step();
  game.pressAt({400, 900});
  game.step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "landing far away is no movement";
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
  game.moveTo({420, 870});
  game.step();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 20 * Input::axisSensitivity, 1e-6);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), 30 * Input::axisSensitivity, 1e-6) << "up is positive";
  game.step();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "a still pointer";
}

// The globe under the finger -----------------------------------------------------------------

class Globe : public Spheres {
protected:
  GameObject *earth = nullptr;
  GlobeDrag *drag = nullptr;
  Vec2 centre;
  void make(Vec3 startAngles, float speed = 6) {
    World::get().beginBuild();
    earth = sphere("Earth", {0, 0, 0}, 3.4f);
    earth->transform.setEulerAngles(startAngles);
    drag = earth->AddComponent<GlobeDrag>();
    drag->speed = speed;
    World::get().endBuild();
    centre = cam->WorldToScreenPoint({0, 0, 0});
    game.moveTo(centre);
    game.step(); // Start
  }
  Quat rotation() const { return earth->transform.rotation(); }
};

TEST_F(Globe, TheAnglesStartFromTheWorldRotation) {
  make({0, 88.9f, -49.5f});
  EXPECT_NEAR(drag->pitchDegrees, 310.5f, 1e-3);
  EXPECT_NEAR(drag->yawDegrees, 88.9f, 1e-3);
  EXPECT_EQ(drag->ease, 0);
  EXPECT_FALSE(drag->targetRotation) << "no target before the first drag";
  Quat before = rotation();
  game.step(30);
  EXPECT_EQ(Quat::Dot(rotation(), before), Quat::Dot(before, before)) << "nothing moves";
}

TEST_F(Globe, DraggingUpTurnsAboutZAndDraggingRightTurnsBackAboutY) {
  struct Case {
    Vec2 move; // screen pixels, y down
    float dUp, dRight;
  };
  const float k = 6 * Input::axisSensitivity;
  for (Case c : {Case{{0, -20}, 20 * k, 0}, Case{{0, 15}, -15 * k, 0}, Case{{30, 0}, 0, -30 * k},
                 Case{{-10, -10}, 10 * k, 10 * k}}) {
    make({0, 40, 20});
    float up = drag->pitchDegrees, right = drag->yawDegrees;
    game.pressAt(centre);
    game.step();
    game.moveTo(centre + c.move);
    game.step();
    EXPECT_NEAR(drag->pitchDegrees, up + c.dUp, 1e-4) << c.move.x << "," << c.move.y;
    EXPECT_NEAR(drag->yawDegrees, right + c.dRight, 1e-4) << c.move.x << "," << c.move.y;
    ASSERT_TRUE(drag->targetRotation);
    EXPECT_TRUE(
        sameTurn(*drag->targetRotation, Quat::Euler(0, drag->yawDegrees, drag->pitchDegrees)));
    game.releaseAt(centre + c.move);
    game.step();
    World::reset();
    SetUp();
  }
}

TEST_F(Globe, EasesFivePercentAFrameWhilePressedAndTwoAndAHalfAfterRelease) {
  make({0, 40, 20});
  game.pressAt(centre);
  game.step();
  EXPECT_EQ(drag->ease, 0.05f);
  game.moveTo(centre + Vec2{-60, -40});
  Quat before = rotation();
  game.step();
  Quat target = *drag->targetRotation;
  EXPECT_TRUE(sameTurn(rotation(), Quat::Lerp(before, target, 0.05f)));
  game.releaseAt(centre + Vec2{-60, -40});
  before = rotation();
  game.step();
  EXPECT_EQ(drag->ease, 0.025f);
  EXPECT_TRUE(sameTurn(rotation(), Quat::Lerp(before, target, 0.025f)));
  // It glides on after the release and comes to rest on the target.
  game.step(600);
  EXPECT_TRUE(rotation() == target);
  Quat rest = rotation();
  game.step(60);
  Quat later = rotation();
  EXPECT_EQ(later.x, rest.x);
  EXPECT_EQ(later.y, rest.y);
  EXPECT_EQ(later.z, rest.z);
  EXPECT_EQ(later.w, rest.w);
}

TEST_F(Globe, ATurnCountsAsArrivedOnceItsDotProductWithTheTargetIsAbove0999999) {
  make({0, 0, 0});
  drag->ease = 0.025f;
  auto turnWithDot = [](double dot) {
    return Quat::AngleAxis(static_cast<float>(2 * std::acos(dot) * 180 / M_PI), {0, 1, 0});
  };
  drag->targetRotation = turnWithDot(0.9999996);
  game.step();
  EXPECT_TRUE(rotation() == Quat::Identity());
  EXPECT_EQ(rotation().w, 1.0f) << "left alone";
  drag->targetRotation = turnWithDot(0.99999);
  game.step();
  EXPECT_GT(rotation().y, 0.0f) << "not yet there: it moves";
}

TEST_F(Globe, AHeldPressWithoutMovementEasesAnyTiltAway) {
  for (float speed : {6.0f, 0.0f}) {
    make({30, 40, 20}, speed);
    float up = drag->pitchDegrees, right = drag->yawDegrees;
    game.pressAt(centre);
    game.step(300);
    if (speed == 0) {
      game.moveTo(centre + Vec2{50, 50});
      game.step(5);
    }
    EXPECT_EQ(drag->pitchDegrees, up) << speed;
    EXPECT_EQ(drag->yawDegrees, right) << speed;
    EXPECT_TRUE(sameTurn(*drag->targetRotation, Quat::Euler(0, right, up), 1e-5f)) << speed;
    Vec3 e = earth->transform.eulerAngles();
    // It stops where the dot test first counts it equal: within 0.16 degrees.
    EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 0.17) << "tilt gone";
    game.releaseAt(centre);
    game.step();
    World::reset();
    SetUp();
  }
}

TEST_F(Globe, SpaceMarksThePointUnderThePointerWithASphereThatTurnsWithTheGlobe) {
  make({0, 0, 0});
  Vec3 aim{0.8f, 0.6f, 0};
  game.moveTo(cam->WorldToScreenPoint(aim));
  game.step();
  game.key(KeyCode::Space);
  EXPECT_EQ(game.logged("blaaaaaaaaaaaaaaaaaaaaaaa"), 1);
  ASSERT_EQ(earth->children().size(), 1u);
  GameObject *marker = earth->children()[0];
  EXPECT_EQ(marker->name, "Sphere");
  Vec3 p = marker->transform.position();
  EXPECT_NEAR(p.x, 0.8f, 1e-4);
  EXPECT_NEAR(p.y, 0.6f, 1e-4);
  EXPECT_NEAR(p.z, -std::sqrt(1.7f * 1.7f - 1.0f), 1e-4) << "on the near surface";
  EXPECT_NEAR(marker->transform.lossyScale().x, 0.7f, 1e-5);
  EXPECT_NEAR(marker->GetComponent<SphereCollider>()->worldRadius(), 0.35f, 1e-5);
  // Coloured and bright, never lost as a dark dot on the sea.
  Color mark = marker->GetComponent<MeshRenderer>()->material.color;
  EXPECT_GE(std::max({mark.r, mark.g, mark.b}), 0.85f - 1e-4f);
  EXPECT_GE(std::max({mark.r, mark.g, mark.b}) - std::min({mark.r, mark.g, mark.b}), 0.5f);
  Color c = marker->GetComponent<MeshRenderer>()->material.color;
  EXPECT_EQ(c.a, 1);
  // Half a turn of the globe about y takes it round to the far side.
  earth->transform.setRotation(Quat::Euler(0, 180, 0));
  Vec3 q = marker->transform.position();
  EXPECT_NEAR(q.x, -0.8f, 1e-4);
  EXPECT_NEAR(q.z, -p.z, 1e-4);
  earth->transform.setRotation(Quat::Identity());
  // Over empty space: no sphere, but the log line all the same.
  game.moveTo(cam->WorldToScreenPoint({-3, -3, 0}));
  game.step();
  game.key(KeyCode::Space);
  EXPECT_EQ(game.logged("blaaaaaaaaaaaaaaaaaaaaaaa"), 2);
  EXPECT_EQ(earth->children().size(), 1u);
  // One more press elsewhere on the globe: one more marker.
  game.moveTo(cam->WorldToScreenPoint({-0.5f, -0.9f, 0}));
  game.step();
  game.key(KeyCode::Space);
  EXPECT_EQ(earth->children().size(), 2u);
}

TEST(SlowTurn, FifteenDegreesASecondTheNegativeWayAboutZ) {
  Driver game;
  World::get().beginBuild();
  GameObject *o = World::get().create("spinner");
  o->transform.setEulerAngles({10, 20, 30});
  o->AddComponent<SteadySpin>();
  World::get().endBuild();
  game.step(60);
  EXPECT_TRUE(sameTurn(o->transform.rotation(), Quat::Euler(10, 20, 15)));
  game.seconds(2, 0.02f);
  EXPECT_TRUE(sameTurn(o->transform.rotation(), Quat::Euler(10, 20, -15)));
  Time::timeScale = 0;
  game.step(30);
  EXPECT_TRUE(sameTurn(o->transform.rotation(), Quat::Euler(10, 20, -15))) << "frozen with time";
  Time::timeScale = 1;
}

// The globe's map and its shading ---------------------------------------------------------------

namespace {
const std::string kWorld = std::string(PLV_CONTENT_DIR) + "/globe/world.bin";

GlobeMap &world() {
  static GlobeMap map = [] {
    GlobeMap m;
    std::string error;
    if (!m.load(kWorld, error))
      ADD_FAILURE() << error;
    m.buildMask(1024);
    return m;
  }();
  return map;
}

Color unpack(uint32_t p) {
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f,
          (p >> 24) / 255.0f};
}
} // namespace

// The mask is rasterised in bands of rows side by side; any split gives the same bytes.
TEST(GlobeMap, AMaskBuiltInBandsHasTheBytesOfOnePass) {
  for (int width : {512, 2048}) {
    GlobeMap one, split;
    std::string error;
    ASSERT_TRUE(one.load(kWorld, error)) << error;
    ASSERT_TRUE(split.load(kWorld, error)) << error;
    one.buildMask(width, 1);
    for (int bands : {3, 4}) {
      split.buildMask(width, bands);
      EXPECT_TRUE(split.maskBytes() == one.maskBytes()) << width << " wide, " << bands << " bands";
    }
  }
}

TEST(GlobeMap, LandAndSeaAreWhereTheyAreOnEarth) {
  struct Place {
    const char *name;
    float lat, lon;
    bool land;
  };
  const Place places[] = {
      {"Sahara", 23, 10, true},
      {"Amazon", -5, -60, true},
      {"Siberia", 65, 100, true},
      {"Antarctica", -85, 40, true},
      {"Chukotka, east of 180", 66, -175, true},
      {"Chukotka, west of 180", 66, 175, true},
      {"Albania", 41, 20, true},
      {"Atlantic", 30, -40, false},
      {"Pacific", 0, -150, false},
      {"Mediterranean", 35, 18, false},
      {"Arctic Ocean", 88, 0, false},
      {"Indian Ocean", -20, 80, false},
  };
  for (const Place &p : places)
    EXPECT_EQ(world().landAt(p.lat, p.lon) > 0.5f, p.land) << p.name;
  // Borders run between countries, not through the open sea or the middle of a country.
  float pyrenees = 0;
  for (float lon = -1.5f; lon <= 2.5f; lon += 0.05f)
    pyrenees = std::fmax(pyrenees, world().borderAt(42.6f, lon));
  EXPECT_GT(pyrenees, 0.5f) << "France and Spain";
  EXPECT_EQ(world().borderAt(30, -40), 0) << "Atlantic";
  EXPECT_EQ(world().borderAt(-25, 134), 0) << "inside Australia";
}

TEST(GlobeMap, ABrokenMapFileIsRefusedWithItsName) {
  GlobeMap m;
  std::string error;
  EXPECT_FALSE(m.load("/nonexistent/world.bin", error));
  EXPECT_NE(error.find("world.bin"), std::string::npos);
  // Cut short at every length: refused, never read past the end.
  std::FILE *f = std::fopen(kWorld.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<unsigned char> bytes(40000);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  std::string cut = testing::TempDir() + "/cut-world.bin";
  for (size_t n :
       {size_t{0}, size_t{7}, size_t{12}, size_t{100}, bytes.size() / 2, bytes.size() - 1}) {
    std::FILE *o = std::fopen(cut.c_str(), "wb");
    std::fwrite(bytes.data(), 1, n, o);
    std::fclose(o);
    error.clear();
    EXPECT_FALSE(m.load(cut, error)) << n;
    EXPECT_FALSE(m.loaded()) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  bytes[8] = 2;
  std::FILE *o = std::fopen(cut.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), o);
  std::fclose(o);
  EXPECT_FALSE(m.load(cut, error)) << "another version";
  std::remove(cut.c_str());
}

TEST(GlobeMap, LatitudeAndLongitudeRoundTripThroughTheModelFrame) {
  for (float lat : {-89.0f, -45.0f, 0.0f, 41.0f, 89.0f})
    for (float lon : {-179.0f, -90.0f, 0.0f, 20.0f, 135.0f}) {
      Vec3 p = GlobeMap::surfacePoint(lat, lon);
      EXPECT_NEAR(p.length(), 1, 1e-5);
      float la, lo;
      GlobeMap::latLon(p, la, lo);
      EXPECT_NEAR(la, lat, 1e-3);
      EXPECT_NEAR(lo, lon, 1e-3);
    }
}

TEST(GlobeMap, TheFirstRowOfTheTableTurnsAlbaniaToTheViewerNorthUp) {
  Quat albania = Quat::Euler(0, 88.9f, -49.5f);
  float lat, lon;
  GlobeMap::latLon(albania.inverse() * Vec3{0, 0, -1}, lat, lon);
  EXPECT_NEAR(lat, 41, 1.5);
  EXPECT_NEAR(lon, 20, 1.5);
  Vec3 north = albania * GlobeMap::surfacePoint(90, 0);
  EXPECT_GT(north.y, 0.7f);
  EXPECT_NEAR(north.x, 0, 0.1);
  // East lies to the right, as on any map.
  EXPECT_GT((albania * GlobeMap::surfacePoint(41, 35)).x, 0.1f);
}

TEST(GlobeMap, TheShadedDiscShowsLandAndSeaUnderTheirPixelsAndNothingAround) {
  const int side = 202;
  const float radius = 99.7f; // the rim falls inside a pixel
  std::vector<uint32_t> px(side * side);
  GlobeStyle style;
  style.ocean = Color::Hex(0x0000ff);
  style.land = Color::Hex(0x00ff00);
  Quat albania = Quat::Euler(0, 88.9f, -49.5f);
  world().shade(albania, radius, style, px.data(), side);
  auto at = [&](float lat, float lon) {
    Vec3 n = albania * GlobeMap::surfacePoint(lat, lon); // world normal, facing -z
    int x = static_cast<int>(side / 2.0f + n.x * radius),
        y = static_cast<int>(side / 2.0f - n.y * radius);
    return unpack(px[y * side + x]);
  };
  Color sahara = at(25, 15), sea = at(35, 18);
  EXPECT_GT(sahara.g, 2 * sahara.b) << "land";
  EXPECT_GT(sea.b, 2 * sea.g) << "sea";
  EXPECT_EQ(sahara.a, 1);
  EXPECT_EQ(unpack(px[0]).a, 0) << "a corner is outside the disc";
  EXPECT_EQ(unpack(px[side / 2 * side + 0]).a, 0) << "so is the middle of the left edge";
  float edge = unpack(px[side / 2 * side + 1]).a;
  EXPECT_GT(edge, 0) << "the rim is smoothed";
  EXPECT_LT(edge, 1);
  // Turned half round, the other side shows: the Pacific under the middle.
  Quat pacific = Quat::Euler(0, 88.9f + 180, -49.5f);
  float lat, lon;
  GlobeMap::latLon(pacific.inverse() * Vec3{0, 0, -1}, lat, lon);
  world().shade(pacific, radius, style, px.data(), side);
  Color middle = unpack(px[side / 2 * side + side / 2]);
  EXPECT_EQ(world().landAt(lat, lon) > 0.5f, middle.g > middle.b) << lat << " " << lon;
}

// How often the disc is shaded again: once a turn shows, half a pixel at the disc's middle,
// so a slow turn costs what it shows and a drag (a degree or more a frame) shades every frame.
namespace {
class CountsShading : public NullExecutor {
public:
  int shaded = 0;
  Texture upload(const Pixels &) override { return {1, 1, 1}; }
  TextureId streaming(int, int) override { return 1; }
  void update(TextureId, const Pixels &) override { ++shaded; }
};
} // namespace

TEST(GlobeShading, TheDiscIsShadedAgainOnceItsTurnMovesItHalfAPixel) {
  struct Case {
    const char *what;
    float degreesAFrame;
    int shadedIn30;
  };
  // At a radius of 100 pixels half a pixel is 0.29 degrees.
  const Case cases[] = {
      {"at rest", 0, 0},
      {"a slow turn, 0.1 degrees a frame", 0.1f, 10},
      {"a drag, a degree a frame", 1, 30},
  };
  for (const Case &c : cases) {
    CountsShading backend;
    GlobeDrawer globe(backend, PLV_CONTENT_DIR);
    globe.draw({200, 200}, 100, Quat::Euler(0, 88.9f, -49.5f), GlobeStyle{}, 1);
    ASSERT_EQ(backend.shaded, 1) << "the first draw shades";
    backend.shaded = 0;
    for (int i = 1; i <= 30; ++i)
      globe.draw({200, 200}, 100, Quat::Euler(0, 88.9f + c.degreesAFrame * i, -49.5f), GlobeStyle{},
                 1);
    EXPECT_NEAR(backend.shaded, c.shadedIn30, 1) << c.what;
  }
}

// A drag is shaded in the Moving detail, close to the full picture; the first frame the turn
// slows below kMovingTurn pixels, the disc gets the full picture of where it stands, the
// pixels of that globe drawn at rest.
namespace {
class KeepsPixels : public NullExecutor {
public:
  Pixels last;
  int shaded = 0;
  Texture upload(const Pixels &) override { return {1, 1, 1}; }
  TextureId streaming(int, int) override { return 1; }
  void update(TextureId, const Pixels &p) override {
    last = p;
    ++shaded;
  }
};

// The mean difference of the colour channels where either picture shows the disc, in 0 .. 255.
double meanDifference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
  double sum = 0;
  long n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] >> 24) && !(b[i] >> 24))
      continue;
    for (int shift : {0, 8, 16})
      sum += std::abs(static_cast<int>((a[i] >> shift) & 255) -
                      static_cast<int>((b[i] >> shift) & 255));
    n += 3;
  }
  return n ? sum / n : 0;
}
} // namespace

TEST(GlobeShading, ADragIsShadedMovingAndTheFrameItStopsInFull) {
  // Radii of two-pixel and four-pixel looks-up, in one band and in four.
  for (float radius : {100.0f, 211.0f}) {
    SCOPED_TRACE(radius);
    KeepsPixels backend;
    GlobeDrawer globe(backend, PLV_CONTENT_DIR);
    auto at = [](float i) { return Quat::Euler(0, 88.9f + 2 * i, -49.5f + 0.5f * i); };
    auto rest = [&](Quat q) {
      KeepsPixels fresh;
      GlobeDrawer still(fresh, PLV_CONTENT_DIR);
      still.draw({300, 300}, radius, q, GlobeStyle{}, 1);
      return fresh.last.argb;
    };
    globe.draw({300, 300}, radius, at(0), GlobeStyle{}, 1);
    EXPECT_EQ(backend.last.argb, rest(at(0))) << "the first picture is the full one";
    for (int i = 1; i <= 12; ++i)
      globe.draw({300, 300}, radius, at(static_cast<float>(i)), GlobeStyle{}, 1);
    ASSERT_EQ(backend.shaded, 13) << "two degrees a frame is shaded every frame";
    std::vector<uint32_t> full = rest(at(12));
    EXPECT_NE(backend.last.argb, full) << "dragged, the finest coasts are left out";
    EXPECT_LT(meanDifference(backend.last.argb, full), 8.0) << "but the picture is the same";
    for (size_t i = 0; i < full.size(); ++i)
      ASSERT_EQ(backend.last.argb[i] >> 24, full[i] >> 24)
          << "the edge is the full one, pixel " << i;
    // Let go: the same rotation next frame, then a slow drift below half a pixel.
    globe.draw({300, 300}, radius, at(12), GlobeStyle{}, 1);
    EXPECT_EQ(backend.shaded, 14);
    EXPECT_EQ(backend.last.argb, full) << "at rest, the pixels of the globe drawn there at rest";
    globe.draw({300, 300}, radius, at(12.01f), GlobeStyle{}, 1);
    EXPECT_EQ(backend.shaded, 14) << "and not shaded again for a turn that does not show";
  }
}

TEST(GlobeShading, EitherDetailHasTheSamePixelsInOneBandAndInFour) {
  std::vector<uint32_t> one, four;
  for (float radius : {130.0f, 250.0f, 333.0f})
    for (auto detail : {GlobeMap::Detail::Full, GlobeMap::Detail::Moving}) {
      int side = static_cast<int>(std::ceil(2 * radius)) + 2;
      one.assign(static_cast<size_t>(side) * side, 0);
      four = one;
      Quat q = Quat::Euler(10, 120, -40);
      world().shade(q, radius, GlobeStyle{}, one.data(), side, detail, 1);
      world().shade(q, radius, GlobeStyle{}, four.data(), side, detail, 4);
      EXPECT_TRUE(one == four) << radius
                               << (detail == GlobeMap::Detail::Full ? " full" : " moving");
    }
}

// What each pixel of the disc sees is worked out in bands too, the first time a size is
// shaded: a map that first shades in four bands gives the pixels of one that first shades in
// one, on discs of an even and an odd side, a tiny one and the rim's edge cases.
TEST(GlobeShading, ADiscFirstShadedInBandsHasThePixelsOfOneBand) {
  for (float radius : {0.6f, 3.5f, 130.0f, 211.3f, 250.0f})
    for (auto detail : {GlobeMap::Detail::Full, GlobeMap::Detail::Moving}) {
      GlobeMap one, four;
      std::string error;
      ASSERT_TRUE(one.load(kWorld, error)) << error;
      ASSERT_TRUE(four.load(kWorld, error)) << error;
      one.buildMask(1024);
      four.buildMask(1024);
      int side = static_cast<int>(std::ceil(2 * radius)) + 2;
      std::vector<uint32_t> a(static_cast<size_t>(side) * side, 7), b = a;
      Quat q = Quat::Euler(-20, 40, 75);
      one.shade(q, radius, GlobeStyle{}, a.data(), side, detail, 1);
      four.shade(q, radius, GlobeStyle{}, b.data(), side, detail, 4);
      EXPECT_TRUE(a == b) << radius << (detail == GlobeMap::Detail::Full ? " full" : " moving");
      // And the same map shading on in one band, the view kept.
      std::vector<uint32_t> c(a.size(), 9);
      four.shade(q, radius, GlobeStyle{}, c.data(), side, detail, 1);
      EXPECT_TRUE(a == c) << radius;
    }
}

// The Moving detail keeps the open sea's and inland's pixels of the colours it last shaded in:
// new colours, or a new size, are shaded as a globe that never had the old ones.
TEST(GlobeShading, AMovingDiscTakesNewColoursAndSizesAtOnce) {
  const GlobeStyle day, dusk{Color::Hex(0x1d3557), Color::Hex(0xe9c46a), Color::Hex(0x6d597a)};
  const Quat q = Quat::Euler(0, 95, -40);
  auto shade = [&](GlobeMap &map, float radius, const GlobeStyle &style) {
    int side = static_cast<int>(std::ceil(2 * radius)) + 2;
    std::vector<uint32_t> px(static_cast<size_t>(side) * side, 0xdeadbeef);
    map.shade(q, radius, style, px.data(), side, GlobeMap::Detail::Moving);
    return px;
  };
  shade(world(), 170, day);
  const struct {
    const char *what;
    float radius;
    const GlobeStyle &style;
  } turns[] = {{"new colours", 170, dusk},
               {"the old ones again", 170, day},
               {"a new size", 90, day},
               {"both", 170, dusk}};
  for (const auto &t : turns) {
    GlobeMap once;
    std::string error;
    ASSERT_TRUE(once.load(kWorld, error)) << error;
    once.buildMask(world().maskWidth());
    EXPECT_TRUE(shade(world(), t.radius, t.style) == shade(once, t.radius, t.style)) << t.what;
  }
}

TEST(GlobeShading, TheCoverMaskStopsGrowingAtTheReferenceGlobesSize) {
  // Two texels a pixel round the disc's middle, up to the 720 x 1280 reference globe's 140
  // pixels; a larger window's globe keeps that mask.
  EXPECT_EQ(GlobeMap::maskWidthFor(80), 1024);
  EXPECT_EQ(GlobeMap::maskWidthFor(140), 2048);
  EXPECT_EQ(GlobeMap::maskWidthFor(210), 2048);
  EXPECT_EQ(GlobeMap::maskWidthFor(2000), 2048);
}

// The orientation table of the home globe ---------------------------------------------------------

namespace {
using Country = HomeMenu::GlobeCountry;

// The turn from a to b, precise also for tiny turns (acos of a float dot is not).
float degreesBetween(Quat a, Quat b) {
  Quat r = a.inverse() * b;
  double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
  return static_cast<float>(2 * std::atan2(v, std::fabs(double(r.w))) * 180 / M_PI);
}

struct Home {
  Driver game;
  HomeMenu *gm = nullptr;
  GameObject *earth = nullptr;
  Home() {
    game.prefs().setInt("seen", 1);
    game.load("PlayField");
    game.step(); // past the scene's Start, which faces the globe to Albania
    gm = game.find<HomeMenu>();
    earth = gm->globe.get();
  }
  // Puts the globe somewhere else, then runs one frame with this country and factor.
  Quat stepFrom(Quat start, Country c, float spin) {
    earth->transform.setRotation(start);
    gm->facing = c;
    gm->spinSpeed = spin;
    game.step();
    return earth->transform.rotation();
  }
};
} // namespace

TEST(OrientationTable, FortyEightRowsInTheOrderOfTheCountries) {
  struct Row {
    Country c;
    Vec3 angles;
  };
  const Row rows[] = {
      {Country::Albania, {0, 88.9f, -49.5f}},
      {Country::Algeria, {0, 73, -31.5f}},
      {Country::England, {-27.5f, 80.4f, -65.4f}},
      {Country::Australia, {-32.233f, 224.332f, -24.86f}},
      {Country::Denmark, {-9.910001f, 84.773f, -72.061f}},
      {Country::Peru, {17.39f, -22.399f, -7.944f}},
      {Country::Sweden, {3.265f, 86.40301f, -77.953f}},
      {Country::UnitedKingdom, {-23.772f, 80.51f, -66.243f}},
      {Country::Ukraine, {1.988f, 94.68101f, -62.916f}},
      {Country::UnitedStates, {-32.813f, -50.823f, 36.005f}},
  };
  for (const Row &r : rows)
    EXPECT_EQ(HomeMenu::kCountryAngles[static_cast<int>(r.c)], r.angles) << static_cast<int>(r.c);
  EXPECT_EQ(static_cast<int>(Country::UnitedStates), 47);
  EXPECT_EQ(static_cast<int>(Country::UnitedKingdom), 44);
}

TEST(OrientationTable, OneStepMovesTheShareSpinSpeedOfTheWayClampedToOne) {
  Home home;
  const Quat start = Quat::Euler(20, -30, 75);
  const Quat albania = Quat::Euler(0, 88.9f, -49.5f);
  struct Case {
    float spin, share;
  };
  for (Case c : {Case{1, 1}, Case{3, 1}, Case{0, 0}, Case{-2, 0}, Case{0.1f, 0.1f}}) {
    Quat got = home.stepFrom(start, Country::Albania, c.spin);
    Quat want = Quat::Lerp(start, albania, c.share);
    EXPECT_TRUE(sameTurn(got, want)) << c.spin;
  }
  // Factor one lands exactly on the row: read back in 0 .. 360.
  Vec3 e = home.stepFrom(start, Country::Albania, 1).eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 88.9f, 1e-3);
  EXPECT_NEAR(e.z, 310.5f, 1e-3);
}

TEST(OrientationTable, AValueOutsideTheTableLeavesTheGlobeWhereItIs) {
  Home home;
  const Quat start = Quat::Euler(20, -30, 75);
  for (int value : {48, -1, 1000}) {
    Quat got = home.stepFrom(start, static_cast<Country>(value), 1);
    EXPECT_TRUE(sameTurn(got, start, 1e-7f)) << value;
  }
}

TEST(OrientationTable, EveryFrameTheGlobeClosesInOnItsCountryAndNeverOvershoots) {
  Home home;
  for (int row = 0; row < HomeMenu::kCountryCount; ++row) {
    Quat target = Quat::Euler(HomeMenu::kCountryAngles[row]);
    Quat start = Quat::Euler(row * 7.0f - 150, row * 11.0f, row * -5.0f);
    home.stepFrom(start, static_cast<Country>(row), 0.1f);
    float total = degreesBetween(start, target), left = total;
    for (int frame = 0; frame < 150; ++frame) {
      Quat now = home.earth->transform.rotation();
      float gone = degreesBetween(start, now), next = degreesBetween(now, target);
      ASSERT_LE(next, left + 1e-3f) << row << " frame " << frame;
      ASSERT_NEAR(gone + next, total, 0.05f) << "on the way, not past it: " << row;
      left = next;
      home.game.step();
    }
    EXPECT_LT(left, 0.01f) << row;
  }
}

TEST(OrientationTable, TheGlobeIsTurnedOnlyWhileItIsShown) {
  Home home;
  const Quat start = Quat::Euler(20, -30, 75);
  home.earth->SetActive(false);
  Quat got = home.stepFrom(start, Country::Albania, 1);
  EXPECT_TRUE(sameTurn(got, start, 1e-7f));
  home.earth->SetActive(true);
  EXPECT_FALSE(sameTurn(home.stepFrom(start, Country::Albania, 1), start));
}

// The globe and the ambient motion in the home scene -------------------------------------------

TEST(HomeGlobe, ADragTurnsTheGlobeWhileEarthKeepsFacingItsCountry) {
  Home home;
  GameObject *globe = home.earth->child("Globe");
  ASSERT_NE(globe, nullptr);
  const Quat albania = Quat::Euler(HomeMenu::kCountryAngles[0]);
  EXPECT_TRUE(sameTurn(globe->transform.rotation(), albania)) << "facing Albania from the start";
  Vec2 centre = home.game.screenPointOf(globe);
  home.game.moveTo(centre);
  home.game.step();
  home.game.pressAt(centre);
  home.game.step();
  for (int i = 1; i <= 10; ++i) {
    home.game.moveTo(centre + Vec2{12.0f * i, 0});
    home.game.step();
  }
  float held = degreesBetween(globe->transform.rotation(), albania);
  EXPECT_GT(held, 5) << "it follows the finger";
  home.game.releaseAt(centre + Vec2{120, 0});
  home.game.seconds(3);
  float after = degreesBetween(globe->transform.rotation(), albania);
  EXPECT_GT(after, held) << "and glides on after the release";
  EXPECT_TRUE(sameTurn(home.earth->transform.rotation(), albania)) << "Earth itself stays put";
  // The surface goes the way the finger went.
  Vec3 albaniaNow = globe->transform.rotation() * GlobeMap::surfacePoint(41, 20);
  EXPECT_GT(albaniaNow.x, 0.3f) << "Albania moved off to the right";
}

TEST(HomeGlobe, SpaceOverTheGlobeLeavesAMarkerOnIt) {
  Home home;
  GameObject *globe = home.earth->child("Globe");
  size_t before = globe->children().size();
  home.game.moveTo(home.game.screenPointOf(globe));
  home.game.step();
  home.game.key(KeyCode::Space);
  EXPECT_EQ(home.game.logged("blaaaaaaaaaaaaaaaaaaaaaaa"), 1);
  EXPECT_EQ(globe->children().size(), before + 1);
}

TEST(HomeMotion, DecorationsRiseFromTheBottomAndTheTitleDropsIn) {
  Home home;
  GameObject *title = home.game.object("Title");
  float start = title->GetComponent<RectTransform>()->anchoredPosition.y;
  EXPECT_GT(start, 700) << "above the screen at first";
  std::vector<std::string> kinds{"Balloon", "Cloud", "PaperPlane"};
  auto released = [&] {
    std::vector<GameObject *> out;
    for (auto &o : World::get().objects())
      if (!o->destroyPending() && std::find(kinds.begin(), kinds.end(), o->name) != kinds.end())
        out.push_back(o.get());
    return out;
  };
  ASSERT_EQ(released().size(), 1u) << "one at once";
  Ref<GameObject> first = released()[0];
  float y0 = first->transform.position().y;
  home.game.seconds(2);
  EXPECT_GT(first->transform.position().y, y0 + 1) << "it drifts up";
  EXPECT_NEAR(title->GetComponent<RectTransform>()->anchoredPosition.y, 440, 5) << "title in";
  home.game.seconds(8.2f);
  EXPECT_FALSE(first) << "gone after ten seconds";
}
