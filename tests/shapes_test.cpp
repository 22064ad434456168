// Every control of every screen can be pressed at every window shape, in every language:
// inside the game's view, clear of the banner advert, not under another control, and a tap
// at the centre of its rectangle (as --trace gives it) presses it.
#include "board/LevelBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/ViewFit.hpp"
#include "quiz/CountryQuiz.hpp"
#include "services/AdvertManager.hpp"
#include "standins/AdsNetwork.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace plv {
namespace {

struct Shape {
  int w, h;
};
// Desktop windows, phones with and without the browser's bars, tablets, sideways.
const Shape kShapes[] = {{405, 720}, {540, 720}, {768, 1024}, {820, 1180}, {375, 553},
                         {320, 568}, {390, 844}, {844, 390},  {1920, 1080}};

struct Box {
  int x, y, w, h;
  bool meets(const Box &o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

Box windowBox(Rect canvas) {
  Vec2 a = Canvas::toScreen({canvas.x, canvas.y + canvas.h});
  Vec2 z = Canvas::toScreen({canvas.x + canvas.w, canvas.y});
  return {Screen::left() + static_cast<int>(a.x), Screen::top() + static_cast<int>(a.y),
          static_cast<int>(z.x - a.x), static_cast<int>(z.y - a.y)};
}

bool isBanner(const GameObject *o) {
  for (; o; o = o->parent())
    if (o->name == "AdBannerStrip")
      return true;
  return false;
}

// The shown button under a canvas point, or whatever else takes presses there, the banner
// left out.
GameObject *topAt(Vec2 canvasPoint) {
  GameObject *top = nullptr;
  VisitUi([&](const UiNode &n) {
    auto *img = n.object->GetComponent<Image>();
    if (n.rect.contains(canvasPoint) && !isBanner(n.object) &&
        ((img && img->raycastTarget) || n.object->GetComponent<Button>()))
      top = n.object;
  });
  for (GameObject *o = top; o; o = o->parent())
    if (o->GetComponent<Button>())
      return o;
  return top;
}

// Looks at the screen as it stands; one line per fault. A notice (a link opened, a time
// shared) may come over any screen but a board in play, and must cover no control there.
void look(const std::string &where, std::set<std::string> &faults, bool noticeMayShow = true) {
  const ViewRect v{Screen::left(), Screen::top(), Screen::width(), Screen::height()};
  std::optional<Box> banner;
  if (GameObject *b = GameObject::Find("AdBannerStrip"))
    banner = windowBox(b->GetComponent<RectTransform>()->worldRect());
  std::vector<PressableControl> controls = PressableControls();
  // A button on top of everything but the banner must not be under the banner.
  VisitUi([&](const UiNode &n) {
    auto *b = n.object->GetComponent<Button>();
    if (!b || !b->interactable || n.rect.w <= 0 || n.rect.h <= 0 || isBanner(n.object))
      return;
    if (banner && topAt(n.rect.center()) == n.object && windowBox(n.rect).meets(*banner))
      faults.insert(where + ": " + n.object->name + " is under the banner");
  });
  std::optional<Box> notice;
  for (auto &o : World::get().objects())
    if (o->name == "NoticeCard" && noticeMayShow)
      notice = windowBox(o->GetComponent<RectTransform>()->worldRect());
  for (size_t i = 0; i < controls.size(); ++i) {
    const PressableControl &c = controls[i];
    if (isBanner(c.object))
      continue;
    Box box{c.x, c.y, c.w, c.h};
    if (notice && box.meets(*notice))
      faults.insert(where + ": a notice would cover " + c.object->name);
    const std::string name = c.object->name;
    if (c.x < v.x || c.y < v.y || c.x + c.w > v.x + v.w || c.y + c.h > v.y + v.h)
      faults.insert(where + ": " + name + " is outside the view");
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const PressableControl &d = controls[j];
      bool family = d.object->parent() == c.object || c.object->parent() == d.object;
      if (!family && !isBanner(d.object) && box.meets({d.x, d.y, d.w, d.h}))
        faults.insert(where + ": " + name + " overlaps " + d.object->name);
    }
    // A tap at the centre of the traced rectangle reaches it.
    Vec2 centre{c.x - Screen::left() + c.w / 2.0f, c.y - Screen::top() + c.h / 2.0f};
    if (ButtonAt(centre) != c.object->GetComponent<Button>())
      faults.insert(where + ": a tap at the centre of " + name + " misses it");
  }
}

class Shapes : public ::testing::Test {
protected:
  void SetUp() override {
    AdsNetworkConfig &c = AdsNetwork::config();
    c.loadSeconds = 0.25f;
    c.failureRate = 0;
  }
};

void levelsTour(Driver &game, const std::string &at, std::set<std::string> &faults);

// Opens, looks and closes each panel of the home scene, then the welcome panel, the map, a
// board and its pause, and the challenge.
void tour(const char *language, ViewRect v, const std::string &at, std::set<std::string> &faults) {
  // Each scene from a fresh start, as a new process: the view is the window's column.
  auto fresh = [&](const char *scene) {
    auto game = std::make_unique<Driver>(std::string{}, language);
    Screen::setSize(v.w, v.h);
    Screen::setOrigin(v.x, v.y);
    if (std::string(scene) != "PlayField")
      game->prefs().setInt("seen", 1);
    game->load(scene);
    AdvertManager::Instance()->StartAdverts();
    return game;
  };
  std::unique_ptr<Driver> home = fresh("PlayField");
  Driver &game = *home;
  game.seconds(1);
  look(at + " PlayField consent", faults);
  game.tap("GdprNo");
  game.seconds(3);
  if (!GameObject::Find("AdBannerStrip"))
    faults.insert(at + " PlayField: no banner to keep clear of");
  look(at + " PlayField home", faults);
  for (const char *opener : {"SettingsButton", "MoreButton", "LeaderBoardButton"}) {
    game.tap(opener);
    game.seconds(1);
    look(at + " PlayField " + opener, faults);
    game.key(KeyCode::Escape);
    game.seconds(1);
  }
  game.key(KeyCode::Escape);
  game.seconds(1);
  look(at + " PlayField quit card", faults);
  game.key(KeyCode::Escape);
  home.reset();

  std::unique_ptr<Driver> levels = fresh("Levels");
  Driver &board = *levels;
  levelsTour(board, at, faults);
  levels.reset();

  std::unique_ptr<Driver> challenge = fresh("Challenge");
  challenge->seconds(10);
  look(at + " Challenge", faults);
  for (int i = 0; i < 40 && !challenge->shown("WinPanel"); ++i) {
    challenge->tap(std::to_string(GameState::current().challengeNextNumber));
    challenge->step(5);
  }
  challenge->seconds(1);
  if (!challenge->shown("WinPanel"))
    faults.insert(at + " Challenge: no win card");
  look(at + " Challenge won", faults);
  challenge.reset();
  Screen::setOrigin(0, 0);
}

void levelsTour(Driver &game, const std::string &at, std::set<std::string> &faults) {
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.seconds(1);
  if (!game.shown("StartButton"))
    faults.insert(at + " Levels: no welcome panel");
  look(at + " Levels welcome", faults);
  game.tap("MapButton");
  game.seconds(2);
  look(at + " Levels map", faults);
  game.key(KeyCode::Escape);
  game.stepUntil([&] { return game.shown("StartButton"); });
  game.seconds(1);
  game.tap("StartButton");
  game.stepUntil([&] {
    auto *b = game.find<LevelBoard>();
    return b && b->boardStarted();
  });
  game.seconds(1);
  look(at + " Levels board", faults, false);
  game.tap("PauseButton");
  game.seconds(0.5f);
  look(at + " Levels paused", faults, false);
  game.tap("PauseButton");
  for (size_t left = game.tagged("Player").size(); left > 0; --left) {
    game.tap(std::to_string(GameState::current().nextNumber));
    game.seconds(0.35f);
  }
  auto answer = [&]() -> GameObject * {
    auto *quiz = game.find<CountryQuiz>();
    Button *b = quiz ? quiz->answer1.get() : nullptr;
    return b && b->gameObject()->activeInHierarchy() ? b->gameObject() : nullptr;
  };
  if (!game.stepUntil([&] { return answer() != nullptr; }, 900)) {
    faults.insert(at + " Levels: the board never led to the quiz");
    return;
  }
  game.seconds(1);
  look(at + " Levels quiz", faults);
  game.tap(answer()->name);
  game.seconds(3);
  if (!game.shown("Level") && !game.shown("GameOver"))
    faults.insert(at + " Levels: no card after the quiz");
  look(at + " Levels after the quiz", faults);
}

TEST_F(Shapes, EveryControlCanBePressedAtEveryShapeInEveryLanguage) {
  std::set<std::string> faults;
  for (const char *language : {"en", "fr", "es"})
    for (Shape s : kShapes) {
      std::ostringstream at;
      at << language << " " << s.w << "x" << s.h;
      tour(language, FitView(s.w, s.h), at.str(), faults);
    }
  std::string all;
  for (const std::string &f : faults)
    all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

TEST(ViewFit, AWindowWiderThanNineBySixteenGetsACentredColumnAndATallerOneAllOfIt) {
  struct Case {
    int w, h, x, viewW;
  };
  for (Case c : {Case{405, 720, 0, 405}, Case{540, 720, 67, 405}, Case{768, 1024, 96, 576},
                 Case{390, 844, 0, 390}, Case{844, 390, 312, 219}, Case{1920, 1080, 656, 607}}) {
    ViewRect v = FitView(c.w, c.h);
    EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.viewW) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.h, c.h);
  }
}

} // namespace
} // namespace plv
