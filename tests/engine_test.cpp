// The engine layer's semantics that the behaviours rely on.
#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/Pointer.hpp"
#include "platform/SqliteStore.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace plv;

namespace {

// Records its lifecycle in one shared log.
std::vector<std::string> *probeLog = nullptr;

struct Probe : Behaviour {
  std::vector<std::string> *log = probeLog;
  std::string id = "p";
  void say(const char *what) {
    if (log)
      log->push_back(id + ":" + what);
  }
  void Awake() override { say("Awake"); }
  void OnEnable() override { say("OnEnable"); }
  void Start() override { say("Start"); }
  void Update() override { say("Update"); }
  void OnDisable() override { say("OnDisable"); }
  void OnDestroy() override { say("OnDestroy"); }
};

struct Timed : Behaviour {
  int steps = 0, calls = 0;
  Timed() { expose("Ping", &Timed::Ping); }
  void Ping() { ++calls; }
  Task run(float wait) {
    ++steps;
    co_await seconds(wait);
    ++steps;
    co_await next_frame();
    ++steps;
  }
};

class Engine : public ::testing::Test {
protected:
  Driver game; // a fresh engine for every test
  std::vector<std::string> log;
  void SetUp() override { probeLog = &log; }
  void TearDown() override { probeLog = nullptr; }
  GameObject *make(const char *name, bool active = true) {
    World::get().beginBuild();
    GameObject *o = World::get().create(name);
    auto *p = o->AddComponent<Probe>();
    p->log = &log;
    p->id = name;
    o->SetActive(active);
    World::get().endBuild();
    return o;
  }
  int count(const std::string &entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

TEST_F(Engine, LifecycleRunsAwakeEnableStartThenUpdate) {
  make("a");
  game.step(2);
  std::vector<std::string> want{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"};
  EXPECT_EQ(log, want);
}

TEST_F(Engine, EveryActivationRunsOnEnableButAwakeAndStartOnce) {
  GameObject *o = make("a", false);
  EXPECT_TRUE(log.empty()) << "an inactive object is not awoken";
  o->SetActive(true);
  game.step();
  o->SetActive(false);
  o->SetActive(true);
  game.step();
  EXPECT_EQ(count("a:Awake"), 1);
  EXPECT_EQ(count("a:Start"), 1);
  EXPECT_EQ(count("a:OnEnable"), 2);
  EXPECT_EQ(count("a:OnDisable"), 1);
}

// Frames pass over what waits for its Start without a walk, and it starts in the first frame
// it can: on an object hidden before its first frame, or disabled, then shown or enabled.
TEST_F(Engine, AwokenBehavioursWaitingForStartStartWhenShownOrEnabled) {
  GameObject *hidden = make("hidden");
  hidden->SetActive(false);
  GameObject *off = make("off");
  off->GetComponent<Probe>()->enabled = false;
  make("shown");
  game.step(3);
  EXPECT_EQ(count("hidden:Start") + count("off:Start"), 0);
  EXPECT_EQ(count("shown:Update"), 3);
  log.clear();
  off->GetComponent<Probe>()->enabled = true;
  hidden->SetActive(true);
  game.step();
  std::vector<std::string> want{"hidden:OnEnable", "hidden:Start", "off:Start",
                                "hidden:Update",   "off:Update",   "shown:Update"};
  EXPECT_EQ(log, want) << "started in the objects' order, before the frame's updates";
}

TEST_F(Engine, DeactivatingAParentDisablesTheSubtree) {
  GameObject *parent = make("parent");
  GameObject *child = make("child");
  child->SetParent(parent);
  game.step();
  parent->SetActive(false);
  EXPECT_EQ(count("child:OnDisable"), 1);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  game.step();
  EXPECT_EQ(count("child:Update"), 1) << "no update while the parent is hidden";
}

TEST_F(Engine, DestroyIsDeferredToTheEndOfTheFrameAndNeverFoundAgain) {
  GameObject *o = make("gone");
  o->tag = "Player";
  Ref<GameObject> ref(o);
  game.step();
  Destroy(o);
  EXPECT_TRUE(ref) << "alive until the end of the frame";
  EXPECT_EQ(GameObject::Find("gone"), nullptr) << "but no longer found";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
  game.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(count("gone:OnDisable"), 1);
  EXPECT_EQ(count("gone:OnDestroy"), 1);
}

TEST_F(Engine, FindsSeeOnlyActiveObjects) {
  make("shown");
  GameObject *hidden = make("hidden", false);
  hidden->tag = "Player";
  EXPECT_NE(GameObject::Find("shown"), nullptr);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Engine, TaskRunsToItsFirstWaitAtOnceThenWaitsScaledTime) {
  GameObject *o = World::get().create("t");
  auto *t = o->AddComponent<Timed>();
  t->StartCoroutine(t->run(0.5f));
  EXPECT_EQ(t->steps, 1);
  game.step(29);
  EXPECT_EQ(t->steps, 1);
  game.step(); // 30 frames of 1/60 s: half a second
  EXPECT_EQ(t->steps, 2);
  game.step();
  EXPECT_EQ(t->steps, 3);
}

TEST_F(Engine, WaitsAndDelayedCallsStandStillAtTimeScaleZero) {
  GameObject *o = World::get().create("t");
  auto *t = o->AddComponent<Timed>();
  t->StartCoroutine(t->run(1.0f));
  t->Invoke("Ping", 1.0f);
  Time::timeScale = 0;
  game.seconds(5);
  EXPECT_EQ(t->steps, 1);
  EXPECT_EQ(t->calls, 0);
  Time::timeScale = 1;
  game.step(60);
  EXPECT_EQ(t->steps, 2);
  EXPECT_EQ(t->calls, 1);
}

TEST_F(Engine, ATaskOfADeactivatedOrDestroyedObjectNeverResumes) {
  for (bool destroy : {false, true}) {
    GameObject *o = World::get().create(destroy ? "destroyed" : "hidden");
    auto *t = o->AddComponent<Timed>();
    t->StartCoroutine(t->run(0.1f));
    if (destroy) {
      Destroy(o);
      game.seconds(1);
      continue;
    }
    o->SetActive(false);
    game.seconds(1);
    o->SetActive(true);
    game.seconds(1);
    EXPECT_EQ(t->steps, 1);
  }
}

TEST_F(Engine, StopCoroutineByNameEndsOnlyThatTask) {
  GameObject *o = World::get().create("t");
  auto *t = o->AddComponent<Timed>();
  t->StartCoroutine("a", t->run(0.1f));
  t->StartCoroutine("b", t->run(0.1f));
  t->StopCoroutine("a");
  game.seconds(0.5f);
  EXPECT_EQ(t->steps, 2 + 2);
}

TEST_F(Engine, ShortWaitsResumeOncePerFrame) {
  // 0.0015 s is shorter than a frame: one step per frame, never two.
  struct Counter : Behaviour {
    int n = 0;
    Task run() {
      for (;;) {
        ++n;
        co_await seconds(0.0015f);
      }
    }
  };
  auto *c = World::get().create("c")->AddComponent<Counter>();
  c->StartCoroutine(c->run());
  game.step(15);
  EXPECT_EQ(c->n, 16);
}

TEST_F(Engine, UnknownDelayedCallStopsTheProgram) {
  auto *t = World::get().create("t")->AddComponent<Timed>();
  EXPECT_DEATH(t->Invoke("NoSuchOperation", 1), "unknown operation");
}

TEST_F(Engine, SceneLoadKeepsOnlyKeptObjects) {
  World::get().addScene("A", [] { World::get().create("fromA"); });
  World::get().addScene("B", [] { World::get().create("fromB"); });
  World::get().loadSceneNow("A");
  GameObject *kept = World::get().create("kept");
  DontDestroyOnLoad(kept);
  // Asked from inside a frame, as a behaviour would.
  struct Loader : Behaviour {
    std::shared_ptr<AsyncOperation> op;
    void Update() override {
      if (!op)
        op = SceneManager::LoadSceneAsync("B");
    }
  };
  auto *loader = kept->AddComponent<Loader>();
  game.step();
  auto op = loader->op;
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone) << "the old scene runs a frame more";
  EXPECT_NE(GameObject::Find("fromA"), nullptr);
  game.step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(GameObject::Find("fromA"), nullptr);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_EQ(game.events().back(), "scene B");
}

TEST_F(Engine, AddedComponentIsAwokenAndDestroyedAtFrameEnd) {
  GameObject *o = make("host");
  auto *p = o->AddComponent<Probe>();
  p->id = "added";
  EXPECT_EQ(count("p:Awake"), 1) << "awoken as it is added, before its id was set";
  Destroy(p);
  EXPECT_EQ(o->GetComponent<Probe>(), o->components()[0].get()) << "the first probe remains";
  game.step();
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_EQ(count("added:OnDestroy"), 1);
}

// The frame's lists of behaviours keep the order of a walk over every object and its
// components, whatever was added where and whatever the hook's access.
class PrivateUpdate : public Behaviour {
public:
  std::vector<std::string> *log = nullptr;

private:
  void Update() override { log->push_back("private:Update"); }
};

TEST_F(Engine, UpdatesFollowObjectThenComponentOrderAsTheyComeAndGo) {
  GameObject *first = make("first");
  GameObject *second = make("second");
  second->AddComponent<PrivateUpdate>()->log = &log;
  auto *late = first->AddComponent<Probe>(); // on the older object: runs before "second"
  late->id = "late";
  game.step();
  log.clear();
  game.step();
  std::vector<std::string> want{"first:Update", "late:Update", "second:Update", "private:Update"};
  EXPECT_EQ(log, want);
  std::vector<Probe *> probes = FindObjectsOfType<Probe>();
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[1], late);

  // Moved under a hidden parent: not active, not updated, not found; back out: all again.
  GameObject *hidden = make("hidden", false);
  second->SetParent(hidden);
  EXPECT_FALSE(second->activeInHierarchy());
  Destroy(late);
  EXPECT_EQ(first->GetComponent<Probe>(), first->components()[0].get());
  log.clear();
  game.step();
  want = {"first:Update", "late:OnDisable", "late:OnDestroy"};
  EXPECT_EQ(log, want) << "the hidden one is not updated";
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  second->SetParent(nullptr);
  EXPECT_TRUE(second->activeInHierarchy());
  log.clear();
  game.step();
  EXPECT_EQ(count("second:Update"), 1) << "updated again once out";
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(Engine, TheDebugLogKeepsItsLastLinesOnly) {
  bool toStderr = std::exchange(Debug::toStderr, false);
  for (size_t i = 0; i < Debug::kKept + 10; ++i)
    Debug::Log("line " + std::to_string(i));
  Debug::toStderr = toStderr;
  ASSERT_EQ(Debug::lines().size(), Debug::kKept);
  EXPECT_EQ(Debug::lines().front(), "line 10");
  EXPECT_EQ(Debug::lines().back(), "line " + std::to_string(Debug::kKept + 9));
}

TEST_F(Engine, TweensReachTheirTargetOnTimeAndDieWithTheirObject) {
  GameObject *a = World::get().create("a");
  GameObject *b = World::get().create("b");
  Tween::Move(a, {3, 0, 0}, 0.5f);
  Tween::Rotate(a, {0, 180, 0}, 0.25f);
  Tween::Move(b, {1, 1, 0}, 1.0f);
  game.step(15); // a quarter of a second
  EXPECT_NEAR(a->transform.position().x, 1.5f, 1e-4);
  EXPECT_NEAR(a->transform.eulerAngles().y, 180, 1e-3);
  game.step(15);
  EXPECT_NEAR(a->transform.position().x, 3, 1e-5);
  Destroy(b);
  game.step(60);
  Time::timeScale = 0;
  Tween::Move(a, {0, 0, 0}, 0.1f);
  game.step(30);
  EXPECT_NEAR(a->transform.position().x, 3, 1e-5) << "tweens run on scaled time";
}

// Numbers, formats and geometry ---------------------------------------------------------------

TEST(Format, ZeroZeroRoundsHalvesAwayFromZeroWithTwoDigits) {
  struct Case {
    double v;
    const char *text;
  };
  for (auto c : {Case{9.4, "09"}, Case{9.6, "10"}, Case{0.4, "00"}, Case{0.5, "01"},
                 Case{59.5, "60"}, Case{125, "125"}, Case{-0.2, "00"}, Case{-1.5, "-02"}})
    EXPECT_EQ(Format00(c.v), c.text) << c.v;
  EXPECT_EQ(FormatComposite("{0}:{1}", "01", "15"), "01:15");
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
  Random::seed(42);
  int a = Random::Range(0, 1000);
  Random::seed(42);
  EXPECT_EQ(Random::Range(0, 1000), a);
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(0, 3);
    float f = Random::Range(-2.7f, 2.7f);
    ASSERT_TRUE(n >= 0 && n < 3);
    ASSERT_TRUE(f >= -2.7f && f <= 2.7f);
    ASSERT_LE(Random::insideUnitCircle().length(), 1.0001f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
}

// A verified attempt is replayed by another build (the browser's recording on the server):
// the draws must be the same bits everywhere. These are x86-64's and wasm's; a build that
// fuses the product and the sum of Range(float) (GCC's default on arm64, or -march=haswell)
// is one bit off in some of them.
TEST(Random, TheSameBitsOnEveryBuild) {
  Random::seed(2026);
  for (int want : {24, 91, 2, 2})
    EXPECT_EQ(Random::Range(0, 100), want);
  for (uint32_t want : {0x404211aeu, 0x4007d21eu, 0x3fe7cc9cu, 0x3fdac4b2u, 0x3ffd7b76u,
                        0x40287a1eu, 0x3ff05ba5u, 0x40356a80u}) {
    float f = Random::Range(0.9f, 3.5f);
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    EXPECT_EQ(bits, want) << f;
  }
}

TEST(Rotation, EulerIsZThenXThenYAndReadsBackIn0To360) {
  Quat q = Quat::Euler(0, 88.9f, -49.5f);
  Vec3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 88.9, 1e-3);
  EXPECT_NEAR(e.z, 310.5, 1e-3);
  // z first: a point on x turned 90 about z lands on y, then 90 about y leaves it there.
  Vec3 p = Quat::Euler(0, 90, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_TRUE(Quat::Euler(10, 20, 30) == Quat::Euler(10, 20, 30));
  EXPECT_FALSE(Quat::Euler(10, 20, 30) == Quat::Euler(10, 21, 30));
  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  EXPECT_TRUE(Quat::Lerp(a, b, 0) == a);
  EXPECT_TRUE(Quat::Lerp(a, b, 1.5f) == b) << "the factor is clamped";
}

TEST_F(Engine, RayCastSkipsTheCastersOwnColliderAndSeesTriggers) {
  auto box = [](const char *name, float x, bool trigger) {
    GameObject *o = World::get().create(name);
    o->transform.localPosition = {x, 0, 0};
    auto *c = o->AddComponent<BoxCollider2D>();
    c->isTrigger = trigger;
    return c;
  };
  BoxCollider2D *self = box("self", 0, false);
  box("near", 1, true);
  box("far", 2, false);
  RayHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 3, self);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "near");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 3, self));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0.4f, self)) << "beyond its reach";
}

TEST_F(Engine, TapReachesTheColliderAndButtonsInFrontTakeThePress) {
  World::get().addScene("T", [] {
    GameObject *cam = World::get().create("cam");
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;
    GameObject *tile = World::get().create("tile");
    tile->AddComponent<BoxCollider2D>();
    GameObject *canvas = World::get().create("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject *b = World::get().create("button", canvas);
    auto *r = b->AddComponent<RectTransform>();
    r->sizeDelta = {100, 100};
    r->anchoredPosition = {0, 300};
    b->AddComponent<Image>();
    b->AddComponent<Button>();
  });
  game.load("T");
  EXPECT_TRUE(game.tapAt({0, 0, 0}));
  EXPECT_EQ(game.events().back(), "tap tile");
  EXPECT_TRUE(game.tap("button"));
  EXPECT_EQ(game.events().back(), "press button");
  EXPECT_EQ(EventSystem::currentSelectedGameObject()->name, "button");
  // Press on the tile, release elsewhere: no tap.
  Camera *cam = Camera::main();
  game.pressAt(cam->WorldToScreenPoint({0, 0, 0}));
  game.releaseAt(cam->WorldToScreenPoint({3, 3, 0}));
  game.step();
  EXPECT_EQ(game.events().back(), "press button");
}

TEST_F(Engine, ScaledAwayWidgetsAreNeitherDrawnNorPressed) {
  World::get().beginBuild();
  GameObject *canvas = World::get().create("canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject *panel = World::get().create("panel", canvas);
  panel->AddComponent<RectTransform>()->sizeDelta = {400, 400};
  GameObject *b = World::get().create("b", panel);
  b->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  b->AddComponent<Button>();
  World::get().endBuild();
  Vec2 centre = Canvas::toScreen({360, Canvas::height() / 2});
  EXPECT_NE(ButtonAt(centre), nullptr);
  panel->transform.localScale = {0.5f, 0.5f, 1};
  Rect r = b->GetComponent<RectTransform>()->worldRect();
  EXPECT_NEAR(r.w, 50, 1e-3);
  EXPECT_NEAR(r.center().x, 360, 1e-3);
  panel->transform.localScale = {0, 0, 0};
  EXPECT_EQ(ButtonAt(centre), nullptr);
}

TEST(Widgets, SliderAndFillStayInRange) {
  Driver game;
  auto *o = World::get().create("s");
  auto *s = o->AddComponent<Slider>();
  s->maxValue = 10;
  s->setValue(-3);
  EXPECT_EQ(s->value(), 0);
  s->setValue(12);
  EXPECT_EQ(s->value(), 10);
  s->setMaxValue(4);
  EXPECT_EQ(s->value(), 4);
  auto *i = o->AddComponent<Image>();
  i->setFillAmount(1.3f);
  EXPECT_EQ(i->fillAmount(), 1);
}

// Debug log ---------------------------------------------------------------------------------

TEST(DebugLog, EveryLineGoesToTheTraceAndTheLogFileAndAWarningIsOneToo) {
  Driver game;
  std::string path = game.dataDir() + "/debug.log", why;
  ASSERT_TRUE(Debug::writeTo(path, why)) << why;
  Debug::Log("a line");
  Debug::Warn("a warning");
  game.step();
  Debug::Log("after a frame");
  EXPECT_EQ(Debug::count("a warning"), 1) << "a warning is a log line too";
  auto events = game.events();
  for (const char *line : {"log a line", "log a warning", "log after a frame"})
    EXPECT_EQ(std::count(events.begin(), events.end(), line), 1) << line;
  Debug::clear(); // closes the file
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"frame 0 a line", "frame 0 a warning",
                                             "frame 1 after a frame"}));
  EXPECT_FALSE(Debug::writeTo(game.dataDir() + "/no/such/folder/debug.log", why));
  EXPECT_FALSE(why.empty());
}

// Settings store ----------------------------------------------------------------------------

TEST(Settings, AbsentValuesReadZeroAndEmptyAndEverySetIsTraced) {
  Driver game;
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("_gdpr"), "");
  PlayerPrefs::SetInt("level", 7);
  PlayerPrefs::SetString("_gdpr", "1");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("_gdpr"), "1");
  EXPECT_EQ(PlayerPrefs::GetString("level"), "") << "kinds are kept apart";
  auto events = game.events();
  EXPECT_EQ(events[events.size() - 2], "save level=7");
  EXPECT_EQ(events.back(), "save _gdpr=1");
}

TEST(Settings, AValueSetSurvivesAKillRightAfterTheCall) {
  Driver game;
  std::string path = game.dataDir() + "/killed.db";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteStore store(path);
    store.setInt("level", 42);
    store.setString("_gdpr", "0");
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.getInt("level").value_or(-1), 42);
  EXPECT_EQ(reopened.getString("_gdpr").value_or("?"), "0");
}

TEST(Settings, ACorruptStoreIsSetAsideAndTheGameStartsEmpty) {
  Driver game;
  std::string path = game.dataDir() + "/broken.db";
  std::ofstream(path) << std::string(4096, 'x');
  testing::internal::CaptureStderr();
  SqliteStore store(path);
  std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_NE(warning.find("unreadable"), std::string::npos) << warning;
  EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << "one warning";
  EXPECT_TRUE(store.persistent());
  EXPECT_FALSE(store.getInt("level").has_value());
  store.setInt("level", 3);
  EXPECT_EQ(store.getInt("level").value_or(0), 3);
  int asides = 0;
  for (auto &e : std::filesystem::directory_iterator(game.dataDir()))
    asides += e.path().filename().string().rfind("broken.db.corrupt-", 0) == 0;
  EXPECT_EQ(asides, 1);
}

TEST(Json, ReadsContentAndReportsWhereItIsBroken) {
  auto ok = Json::parse(R"({"a": [1, 2.5, "é\u00e9"], "b": true, "c": null})");
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.value.find("a")->items()[2].string(), "éé");
  EXPECT_TRUE(ok.value.find("b")->boolean());
  auto bad = Json::parse("{\n  \"a\" 1\n}");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.rfind("line 2, column 7: ", 0), 0u) << bad.error;
  EXPECT_NE(bad.error.find("expected ':'"), std::string::npos) << bad.error;
}

TEST(Application, OnlyWebAddressesAreOpened) {
  Driver game;
  std::vector<std::string> seen;
  Application::urlOpener = [&](const std::string &u) { seen.push_back(u); };
  EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
  for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "http://",
                          "-n https://x", "ftp://x"})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  EXPECT_EQ(seen.size(), 1u);
  Application::urlOpener = nullptr;
}

TEST(Application, LanguageComesFromTheOptionElseTheLocale) {
  Driver game;
  struct Case {
    const char *lcAll, *lang, *code;
  };
  for (auto c : {Case{"fr_FR.UTF-8", "en_US.UTF-8", "fr"}, Case{"", "es_ES.UTF-8", "es"},
                 Case{"", "C.UTF-8", "en"}, Case{"", "", "en"}, Case{"de_DE", "", "de"}}) {
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", c.lang, 1);
    Application::setLanguage("");
    EXPECT_EQ(Application::systemLanguage(), c.code) << c.lcAll << "/" << c.lang;
  }
  Application::setLanguage("es");
  EXPECT_EQ(Application::systemLanguage(), "es");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

} // namespace
