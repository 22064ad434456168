// Every text fits its box in every language: each label of every screen (shown or not yet),
// the adverts over them, every country name and quiz text in the labels that show them, laid
// out with the game's own fonts the way the desktop backend wraps them (SDL_ttf), at the
// reference width and at the window's.
#include "board/LevelBoard.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/MessageCatalogue.hpp"
#include "scenes/Content.hpp"
#include "services/AdvertManager.hpp"
#include "standins/AdsNetwork.hpp"
#include "testing/Driver.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace plv {
namespace {

const std::string kContent = PLV_CONTENT_DIR;

// The game's fonts at any pixel size, as the backend opens them.
class Fonts {
public:
  Fonts() { TTF_Init(); }
  ~Fonts() {
    for (auto &[key, font] : open_)
      TTF_CloseFont(font);
    TTF_Quit();
  }
  TTF_Font *get(int px, bool bold) {
    TTF_Font *&f = open_[{px, bold}];
    if (!f) {
      std::string file =
          kContent + (bold ? "/fonts/Quicksand-Bold.ttf" : "/fonts/Quicksand-Regular.ttf");
      f = TTF_OpenFont(file.c_str(), px);
      if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    return f;
  }

private:
  std::map<std::pair<int, bool>, TTF_Font *> open_;
};

// What is wrong with a text in a box: empty when it fits.
std::string misfit(Fonts &fonts, const std::string &text, float fontSize, bool bold, Rect box,
                   float scale) {
  int px = static_cast<int>(std::lround(fontSize * scale));
  float w = box.w * scale, h = box.h * scale;
  TTF_Font *font = fonts.get(px, bold);
  if (!font)
    return "no font";
  // SDL_ttf breaks lines at spaces, tabs and line breaks only: a no-break space holds.
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ' ';
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      word.push_back(c);
      continue;
    }
    int ww = 0, wh = 0;
    if (!word.empty() && TTF_SizeUTF8(font, word.c_str(), &ww, &wh) == 0 && ww > w)
      return "the word \"" + word + "\" is cut (" + std::to_string(ww) + " px in " +
             std::to_string(static_cast<int>(w)) + ")";
    word.clear();
  }
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface *s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(1.0f, w)));
  if (!s)
    return std::string("not rendered: ") + TTF_GetError();
  std::string why;
  // The backend's own allowance before it shrinks a text.
  if (s->w > w * 1.02f || s->h > h * 1.02f)
    why = "overflows: " + std::to_string(s->w) + " x " + std::to_string(s->h) + " px in " +
          std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h));
  SDL_FreeSurface(s);
  return why;
}

std::string pathOf(const GameObject *o) {
  std::string p = o->name;
  for (const GameObject *q = o->parent(); q; q = q->parent())
    p = q->name + "/" + p;
  return p;
}

// The texts that code writes at run time, beside what the label holds now.
std::vector<std::string> variants(const GameObject *o, const std::string &language) {
  const Content &content = Content::get();
  std::vector<std::string> out;
  const GameObject *parent = o->parent();
  if (o->name == "CountryName") {
    for (const LevelRecord &l : content.levels)
      out.push_back(MessageCatalogue::country(l.country, language, l.name));
  } else if (o->name == "Question") {
    for (const LevelRecord &l : content.levels)
      out.push_back(language == "fr"   ? l.questionFr
                    : language == "es" ? l.questionEs
                                       : l.questionEn);
  } else if (parent && (parent->name == "Answer1" || parent->name == "Answer2")) {
    for (const LevelRecord &l : content.levels)
      for (const std::string *a : language == "fr"   ? std::vector{&l.answer1Fr, &l.answer2Fr}
                                  : language == "es" ? std::vector{&l.answer1Es, &l.answer2Es}
                                                     : std::vector{&l.answer1En, &l.answer2En})
        out.push_back(*a);
  } else if (parent && parent->name == "LanguageButton") {
    for (const char *choice : {"auto", "en", "fr", "es"})
      out.push_back(MessageCatalogue::text(
          tr("settings.language",
             {Arg("choice",
                  MessageCatalogue::text(tr(std::string("language.") + choice), language))}),
          language));
  } else if (o->name == "Name" && parent && parent->name.rfind("CountryRow", 0) == 0) {
    for (const LevelRecord &l : content.levels)
      out.push_back(MessageCatalogue::country(l.country, language, l.name));
  } else if (o->name == "Streak") {
    for (int n : {1, 2, 365})
      out.push_back(MessageCatalogue::text(tr("records.streak", {Arg("n", n)}), language));
    out.push_back(MessageCatalogue::text(tr("records.no_streak"), language));
  } else if (o->name == "StartBest" || o->name == "BestNote") {
    const std::string grid = "7 \u00d7 7";
    out.push_back(MessageCatalogue::text(
        tr("records.best_on", {Arg("grid", grid), Arg("time", "59:59")}), language));
    out.push_back(MessageCatalogue::text(tr("records.no_best_on", {Arg("grid", grid)}), language));
  } else if (o->name == "Hint" && parent && parent->parent() &&
             parent->parent()->name == "GameOver") {
    out.push_back(MessageCatalogue::text(
        tr("gameover.wrong_tap", {Arg("tapped", 88), Arg("due", 99)}), language));
    out.push_back(MessageCatalogue::text(tr("gameover.time_up"), language));
  } else if (o->name == "Page") {
    out.push_back(
        MessageCatalogue::text(tr("records.page", {Arg("n", 5), Arg("total", 5)}), language));
  } else if (o->name == "LevelTime" ||
             (o->name == "Time" && parent && parent->name.rfind("CountryRow", 0) == 0)) {
    out.push_back("59:59");
  } else if (parent && parent->name == "AdCountdown") {
    for (int n : {1, 15, 30})
      out.push_back(MessageCatalogue::text(tr("ad.reward_in", {Arg("n", n)}), language));
  }
  return out;
}

// Every label of the world laid out at rest (no pop or slide scaling) and checked.
int checkAll(Fonts &fonts, const std::string &language, const std::string &scene,
             std::vector<std::string> &faults) {
  for (auto &o : World::get().objects())
    if (o->GetComponent<RectTransform>())
      o->transform.localScale = {1, 1, 1};
  int checked = 0;
  for (auto &o : World::get().objects()) {
    const auto *t = o->GetComponent<Text>();
    const auto *rt = o->GetComponent<RectTransform>();
    if (!t || !rt || o->destroyPending())
      continue;
    std::vector<std::string> texts = variants(o.get(), language);
    if (!t->text.empty())
      texts.push_back(t->text);
    Rect box = rt->worldRect();
    for (const std::string &text : texts)
      for (float scale : {1.0f, 405.0f / 720.0f}) {
        ++checked;
        std::string why = misfit(fonts, text, t->fontSize, t->bold, box, scale);
        if (!why.empty()) {
          std::ostringstream line;
          line << language << " " << scene << " " << pathOf(o.get()) << " \"" << text << "\" at "
               << static_cast<int>(720 * scale) << " px wide: " << why;
          faults.push_back(line.str());
          break;
        }
      }
  }
  return checked;
}

TEST(Layout, EveryTextFitsItsBoxInEveryLanguage) {
  Fonts fonts;
  std::vector<std::string> faults; // one line each, though a scene is looked at twice
  int checked = 0;
  for (const char *language : {"en", "fr", "es"})
    for (const char *scene : {"PlayField", "Levels", "Challenge"}) {
      Driver game({}, language);
      AdsNetworkConfig &c = AdsNetwork::config();
      c.loadSeconds = 0.25f;
      c.failureRate = 0;
      game.load(scene);
      game.step();
      // The announcements cloned over the board, and the settings' language label.
      if (auto *board = game.find<LevelBoard>())
        Instantiate(board->getReady);
      if (auto *flow = game.find<LevelFlow>())
        Instantiate(flow->quizAnnouncement);
      // The banner, then each full-screen advert over the scene.
      AdvertManager::Instance()->StartAdverts();
      game.seconds(0.5f);
      AdvertManager::Instance()->ShowInterstitial();
      game.step(2);
      ASSERT_TRUE(game.shown("InterstitialAd"));
      checked += checkAll(fonts, language, scene, faults);
      game.seconds(2.1f);
      game.tap("CloseAdButton");
      AdvertManager::Instance()->ShowRewardBasedVideo();
      game.step(2);
      ASSERT_TRUE(game.shown("RewardedAd"));
      checked += checkAll(fonts, language, scene, faults);
    }
  EXPECT_GT(checked, 1000);
  std::set<std::string> distinct(faults.begin(), faults.end());
  std::string all;
  for (const std::string &f : distinct)
    all += f + "\n";
  EXPECT_TRUE(distinct.empty()) << distinct.size() << " texts do not fit:\n" << all;
}

// The shipped fonts hold only the characters the game writes: every one of the catalogue, the
// country names and the quiz texts must have its glyph in both.
void collect(const Json &v, std::set<uint32_t> &out) {
  auto add = [&out](const std::string &t) {
    for (size_t i = 0; i < t.size();) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
      uint32_t cp = n == 1 ? c : c & (0x3f >> (n - 1));
      for (int k = 1; k < n && i + k < t.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3f);
      if (cp >= 0x20)
        out.insert(cp);
      i += n;
    }
  };
  if (v.isString())
    add(v.string());
  for (const Json &item : v.items())
    collect(item, out);
  for (const auto &[key, member] : v.members()) {
    add(key);
    collect(member, out);
  }
}

TEST(Layout, BothFontsHaveEveryCharacterOfTheMessagesCountriesAndQuizzes) {
  std::set<uint32_t> used;
  std::vector<std::string> files = {kContent + "/countries.json", kContent + "/levels.json"};
  for (const auto &e : std::filesystem::directory_iterator(kContent + "/messages"))
    files.push_back(e.path().string());
  for (const std::string &f : files) {
    std::string text;
    ASSERT_TRUE(ReadFile(f, text)) << f;
    Json::Result r = Json::parse(text);
    ASSERT_TRUE(r.ok()) << f << ": " << r.error;
    collect(r.value, used);
  }
  EXPECT_GT(used.size(), 100u);
  Fonts fonts;
  for (bool bold : {false, true}) {
    TTF_Font *font = fonts.get(20, bold);
    ASSERT_TRUE(font);
    for (uint32_t cp : used)
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
          << (bold ? "bold" : "regular") << " lacks U+" << std::hex << cp;
  }
}

} // namespace
} // namespace plv
