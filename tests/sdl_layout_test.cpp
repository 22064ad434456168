// Every text fits its box in every language: each label of every screen (shown or not yet),
// the adverts over them, every country name and quiz text in the labels that show them, laid
// out with the game's own fonts the way the desktop backend wraps them (SDL_ttf), at the
// reference width and at the window's.
#include "board/LevelBoard.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "challenge/ChallengeStart.hpp"
#include "home/BoardView.hpp"
#include "home/NameEntry.hpp"
#include "home/RecordsBoard.hpp"
#include "leaderboard/JoinToggle.hpp"
#include "leaderboard/WorldNote.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Engine.hpp"
#include "platform/Json.hpp"
#include "platform/MessageCatalogue.hpp"
#include "quiz/LevelSelector.hpp"
#include "scenes/Content.hpp"
#include "services/AdvertManager.hpp"
#include "services/ConsentToggle.hpp"
#include "services/MotionToggle.hpp"
#include "services/VibrationToggle.hpp"
#include "standins/AdsNetwork.hpp"
#include "testing/Driver.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace plv {
namespace {

const std::string kContent = PLV_CONTENT_DIR;

// A pair of font files: the game's own, or Debian's fonts-quicksand, which the installed
// game reads instead (its Medium before its Regular, as the backend picks).
struct FontFiles {
  const char *name;
  std::string regular, bold;
};
const std::string kDebianFonts = "/usr/share/fonts/truetype/quicksand/";
std::vector<FontFiles> fontFiles() {
  std::vector<FontFiles> out{{"bundled", kContent + "/fonts/Quicksand-Regular.ttf",
                              kContent + "/fonts/Quicksand-Bold.ttf"}};
  if (std::filesystem::exists(kDebianFonts + "Quicksand-Medium.ttf"))
    out.push_back(
        {"Debian", kDebianFonts + "Quicksand-Medium.ttf", kDebianFonts + "Quicksand-Bold.ttf"});
  return out;
}

// The game's fonts at any pixel size, as the backend opens them.
class Fonts {
public:
  explicit Fonts(FontFiles files = fontFiles().front()) : files_(std::move(files)) { TTF_Init(); }
  ~Fonts() {
    for (auto &[key, font] : open_)
      TTF_CloseFont(font);
    TTF_Quit();
  }
  TTF_Font *get(int px, bool bold) {
    TTF_Font *&f = open_[{px, bold}];
    if (!f) {
      f = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), px);
      if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    return f;
  }
  const char *name() const { return files_.name; }

private:
  FontFiles files_;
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

// A text that code writes into a label at run time, and the width of the box it then has
// (0: the box's own).
struct Variant {
  std::string text;
  float width = 0;
};

// What code writes into labels while the game runs, by the label it writes to: each message
// with values of the longest kind it is given.
using Written = std::map<const Text *, std::vector<Variant>>;

// The first behaviour of its type, shown or not yet.
template <class T> T *anyOf() {
  for (auto &o : World::get().objects())
    if (!o->destroyPending())
      if (auto *t = o->GetComponent<T>())
        return t;
  return nullptr;
}

Written written(const std::string &language) {
  auto text = [&](const std::string &id, MessageArgs args = {}) {
    return MessageCatalogue::text(tr(id, std::move(args)), language);
  };
  Written out;
  auto add = [&out](const Ref<Text> &label, std::vector<Variant> v) {
    if (const Text *t = label.get())
      for (Variant &x : v)
        out[t].push_back(std::move(x));
  };
  const std::string grid = "5\u00a0\u00d7\u00a05";
  if (auto *b = anyOf<ChallengeBoard>()) {
    // Beside "New best!" the note has half the card; alone, all of it.
    add(b->bestNote, {{text("records.old_best", {Arg("time", "12:34")}), 300},
                      {text("records.first_time", {Arg("grid", grid)}), 300},
                      {text("records.best_on", {Arg("grid", grid), Arg("time", "12:34")}), 600}});
    add(b->lostText, {{text("challenge.lost_text", {Arg("tapped", 36), Arg("due", 35)})}});
    add(b->titleLabel,
        {{text("challenge.title", {Arg("first", 34), Arg("second", 35), Arg("third", 36)})},
         {text("challenge.getting_board")}});
  }
  // Why the server refused a time, a board, a name or a deletion.
  const std::vector<Variant> refusals = {
      {text("leaders.why_time")}, {text("leaders.why_taps")},   {text("leaders.why_board")},
      {text("leaders.why_used")}, {text("leaders.why_clock")},  {text("leaders.why_long")},
      {text("leaders.why_busy")}, {text("leaders.why_player")}, {text("leaders.why_server")}};
  // The world boards' word on a won time, under the record line.
  if (auto *n = anyOf<WorldNote>()) {
    add(n->text, {{text("leaderboard.verified", {Arg("rank", 99999)})},
                  {text("leaderboard.refused")},
                  {text("leaderboard.offline")},
                  {text("leaderboard.sending")},
                  {text("leaderboard.unverified")},
                  {text("daily.counted", {Arg("rank", 99999)})},
                  {text("daily.practice", {Arg("rank", 99999)})}});
    add(n->text, refusals);
  }
  // The Leaders screen's boards: the longest name the rules allow, the largest ranks.
  const std::string longName = "Maximilian Rodriguez";
  for (auto &o : World::get().objects())
    if (auto *b = o->GetComponent<BoardView>()) {
      add(b->status, {{text("leaders.loading")},
                      {text("leaders.no_server")},
                      {text("leaders.offline")},
                      {text("leaders.no_daily")},
                      {text("leaders.no_board")},
                      {text("leaders.refused")},
                      {text("leaders.empty")}});
      add(b->status, refusals);
      add(b->yourLine, {{text("leaders.your_rank", {Arg("rank", 99999), Arg("time", "59:59")})},
                        {text("leaders.no_rank")}});
      add(b->heading, {{text("leaders.daily_heading",
                             {Arg("day", "2026-12-25"), Arg("grid", "5\u00a0\u00d7\u00a05")})}});
      for (const BoardView::Row &r : b->rows) {
        add(r.rank, {{"#99999"}});
        add(r.name, {{longName}});
        add(r.time, {{"59:59"}});
      }
    }
  if (auto *e = anyOf<NameEntry>()) {
    add(e->nameLabel, {{text("player.name", {Arg("name", longName)})}});
    add(e->field, {{longName + "_"}});
    add(e->why, {{text("player.why_chars")},
                 {text("player.why_length")},
                 {text("player.why_taken")},
                 {text("player.sending")},
                 {text("player.rename_offline")},
                 {text("player.rename_refused")}});
    add(e->why, refusals);
  }
  if (auto *j = anyOf<JoinToggle>())
    add(j->label, {{text("player.join_on")}, {text("player.join_off")}});
  // The Daily button: its name, or the day's time once it is played.
  if (auto *s = anyOf<ChallengeStart>())
    add(s->dailyLabel, {{text("daily.button")}, {text("daily.done", {Arg("time", "59:59")})}});
  if (auto *r = anyOf<RecordsBoard>()) {
    add(r->progress, {{text("records.countries", {Arg("done", 50), Arg("total", 50)})}});
    add(r->stars, {{text("records.stars", {Arg("n", 150), Arg("total", 150)})}});
    add(r->tours,
        {{text("records.tours", {Arg("n", 1)})}, {text("records.tours", {Arg("n", 99)})}});
  }
  if (auto *l = anyOf<LevelSelector>())
    add(l->progress, {{text("map.progress", {Arg("done", 50), Arg("total", 50)})}});
  if (auto *c = anyOf<ConsentToggle>())
    add(c->label, {{text("settings.consent_yes")}, {text("settings.consent_no")}});
  if (auto *m = anyOf<MotionToggle>())
    add(m->label, {{text("settings.motion_on")}, {text("settings.motion_off")}});
  if (auto *v = anyOf<VibrationToggle>())
    add(v->label, {{text("settings.vibration_on")},
                   {text("settings.vibration_off")},
                   {text("settings.no_vibration")}});
  return out;
}

// The notices, which every scene shows in the same card.
std::vector<Variant> notices(const std::string &language) {
  auto text = [&](const std::string &id, MessageArgs args = {}) {
    return MessageCatalogue::text(tr(id, std::move(args)), language);
  };
  const std::string url = "https://plovrantis.example/privacy";
  return {{text("notice.opening", {Arg("url", url)})},
          {text("notice.no_browser", {Arg("url", url)})},
          {text("notice.bad_link")},
          {text("notice.simulated_ad")},
          {text("tips.again_notice")},
          {text("share.saved", {Arg("path", "plovrantis-best-time.png")}) + "\n" +
           text("share.clipboard")},
          // What became of a new name or of "Delete my times".
          {text("player.renamed", {Arg("name", "Maximilian Rodriguez")})},
          {text("player.saved_here")},
          {text("player.deleted")},
          {text("player.nothing_to_delete")},
          {text("player.delete_offline")},
          {text("player.delete_refused")}};
}

// The texts that code writes at run time, beside what the label holds now.
std::vector<Variant> variants(const GameObject *o, const std::string &language,
                              const Written &written) {
  const Content &content = Content::get();
  std::vector<Variant> out;
  const GameObject *parent = o->parent();
  if (auto it = written.find(o->GetComponent<Text>()); it != written.end())
    out = it->second;
  if (o->name == "NoticeText")
    for (Variant &v : notices(language))
      out.push_back(std::move(v));
  if (o->name == "CountryName") {
    for (const LevelRecord &l : content.levels)
      out.push_back({MessageCatalogue::country(l.country, language, l.name)});
  } else if (o->name == "Question") {
    for (const LevelRecord &l : content.levels)
      out.push_back({language == "fr"   ? l.questionFr
                     : language == "es" ? l.questionEs
                                        : l.questionEn});
  } else if (parent && (parent->name == "Answer1" || parent->name == "Answer2")) {
    for (const LevelRecord &l : content.levels)
      for (const std::string *a : language == "fr"   ? std::vector{&l.answer1Fr, &l.answer2Fr}
                                  : language == "es" ? std::vector{&l.answer1Es, &l.answer2Es}
                                                     : std::vector{&l.answer1En, &l.answer2En})
        out.push_back({*a});
  } else if (parent && parent->name == "LanguageButton") {
    for (const char *choice : {"auto", "en", "fr", "es"})
      out.push_back({MessageCatalogue::text(
          tr("settings.language",
             {Arg("choice",
                  MessageCatalogue::text(tr(std::string("language.") + choice), language))}),
          language)});
  } else if (o->name == "Name" && parent && parent->name.rfind("CountryRow", 0) == 0) {
    for (const LevelRecord &l : content.levels)
      out.push_back({MessageCatalogue::country(l.country, language, l.name)});
  } else if (o->name == "Streak") {
    for (int n : {1, 2, 365})
      out.push_back({MessageCatalogue::text(tr("records.streak", {Arg("n", n)}), language)});
    out.push_back({MessageCatalogue::text(tr("records.no_streak"), language)});
  } else if (o->name == "StartBest") {
    const std::string grid = "7\u00a0\u00d7\u00a07";
    out.push_back({MessageCatalogue::text(
        tr("records.best_on", {Arg("grid", grid), Arg("time", "59:59")}), language)});
    out.push_back(
        {MessageCatalogue::text(tr("records.no_best_on", {Arg("grid", grid)}), language)});
  } else if (o->name == "BestNote") {
    // Beside "With a hint" the win card's note has half the card.
    out.push_back(
        {MessageCatalogue::text(tr("records.best_short", {Arg("time", "59:59")}), language), 300});
    out.push_back({MessageCatalogue::text(tr("records.no_best"), language), 300});
  } else if (o->name == "Page") {
    out.push_back(
        {MessageCatalogue::text(tr("records.page", {Arg("n", 5), Arg("total", 5)}), language)});
  } else if (o->name == "LevelTime" ||
             (o->name == "Time" && parent && parent->name.rfind("CountryRow", 0) == 0)) {
    out.push_back({"59:59"});
  } else if (parent && parent->name == "AdLine") {
    for (const AdsNetwork::Creative &ad : AdsNetwork::stock())
      out.push_back({MessageCatalogue::text(tr(ad.line), language)});
  } else if (o->name == "Hint" && parent && parent->parent() &&
             parent->parent()->name == "GameOver") {
    out.push_back({MessageCatalogue::text(tr("gameover.countdown"), language)});
    out.push_back({MessageCatalogue::text(
        tr("gameover.wrong_tap", {Arg("tapped", 88), Arg("due", 99)}), language)});
    for (const LevelRecord &l : content.levels)
      for (const char *key : {"gameover.quiz_wrong", "gameover.quiz_time"})
        out.push_back(
            {MessageCatalogue::text(tr(key, {Arg("answer", language == "fr"   ? l.rightAnswerFr
                                                           : language == "es" ? l.rightAnswerEs
                                                                              : l.rightAnswerEn)}),
                                    language)});
  } else if (o->name == "NoticeText") {
    // How a browser's share went, told on the notice.
    for (const char *key :
         {"share.shared", "share.copied_downloaded", "share.downloaded", "share.copied"})
      out.push_back({MessageCatalogue::text(tr(key), language)});
  } else if (parent && parent->name == "AdCountdown") {
    for (int n : {1, 15, 30})
      out.push_back({MessageCatalogue::text(tr("ad.reward_in", {Arg("n", n)}), language)});
  }
  return out;
}

// The widths the game is laid out for: the reference, and phones from the smallest common
// one up (the canvas scales with the window's width, and fonts round to whole pixels).
const float kWidths[] = {720, 405, 360, 1080};

// Every label of the world laid out at rest (no pop or slide scaling) and checked; `shown`
// gathers every text laid out.
int checkAll(Fonts &fonts, const std::string &language, const std::string &scene,
             std::vector<std::string> &faults, std::set<std::string> &shown) {
  for (auto &o : World::get().objects())
    if (o->GetComponent<RectTransform>())
      o->transform.localScale = {1, 1, 1};
  const Written writes = written(language);
  int checked = 0;
  for (auto &o : World::get().objects()) {
    const auto *t = o->GetComponent<Text>();
    const auto *rt = o->GetComponent<RectTransform>();
    if (!t || !rt || o->destroyPending())
      continue;
    std::vector<Variant> texts = variants(o.get(), language, writes);
    if (!t->text.empty())
      texts.push_back({t->text});
    for (const Variant &v : texts) {
      shown.insert(v.text);
      Rect box = rt->worldRect();
      if (v.width > 0)
        box.w = v.width;
      for (float width : kWidths) {
        float scale = width / 720.0f;
        ++checked;
        std::string why = misfit(fonts, v.text, t->fontSize, t->bold, box, scale);
        if (!why.empty()) {
          std::ostringstream line;
          line << fonts.name() << " " << language << " " << scene << " " << pathOf(o.get()) << " \""
               << v.text << "\" at " << static_cast<int>(width) << " px wide: " << why;
          faults.push_back(line.str());
          break;
        }
      }
    }
  }
  return checked;
}

// A message's forms as patterns that match the texts made from them, whatever the values.
std::vector<std::regex> patterns(const MessageCatalogue::Entry &e) {
  std::vector<std::string> forms;
  if (e.plural.empty())
    forms.push_back(e.text);
  for (const auto &[category, f] : e.plural)
    forms.push_back(f);
  std::vector<std::regex> out;
  for (const std::string &f : forms) {
    std::string p;
    for (size_t i = 0; i < f.size(); ++i) {
      if (f[i] == '{') {
        size_t close = f.find('}', i);
        if (close != std::string::npos) {
          p += "[\\s\\S]*";
          i = close;
          continue;
        }
      }
      if (std::string("\\^$.|?*+()[]{}").find(f[i]) != std::string::npos)
        p += '\\';
      p += f[i];
    }
    out.emplace_back(p);
  }
  return out;
}

TEST(Layout, EveryTextFitsItsBoxInEveryLanguageWithBothFonts) {
  std::vector<std::string> faults; // one line each, though a scene is looked at twice
  int checked = 0;
  std::map<std::string, std::set<std::string>> shown; // by language
  for (const FontFiles &files : fontFiles())
    for (const char *language : {"en", "fr", "es"})
      for (const char *scene : {"PlayField", "Levels", "Challenge"}) {
        Fonts fonts(files);
        Driver game({}, language);
        AdsNetworkConfig &c = AdsNetwork::config();
        c.loadSeconds = 0.25f;
        c.failureRate = 0;
        game.load(scene);
        game.step();
        // The announcements cloned over the board, and the settings' language label.
        if (auto *board = anyOf<LevelBoard>())
          Instantiate(board->getReady);
        if (auto *flow = game.find<LevelFlow>())
          Instantiate(flow->quizAnnouncement);
        // The banner, then each full-screen advert over the scene.
        AdvertManager::Instance()->StartAdverts();
        game.seconds(0.5f);
        AdvertManager::Instance()->ShowInterstitial();
        game.step(2);
        ASSERT_TRUE(game.shown("InterstitialAd"));
        checked += checkAll(fonts, language, scene, faults, shown[language]);
        game.seconds(2.1f);
        game.tap("CloseAdButton");
        AdvertManager::Instance()->ShowRewardBasedVideo();
        game.step(2);
        ASSERT_TRUE(game.shown("RewardedAd"));
        checked += checkAll(fonts, language, scene, faults, shown[language]);
      }
  EXPECT_GT(checked, 1000);
  // Every message that shows on screen was laid out somewhere. Those that leave the game
  // (the share sheet's texts, the browser page's own notice) and the ribbon painted into the
  // tour's last picture, which shrinks its words to fit, are not in a box.
  const std::set<std::string> notInABox = {
      "share.subject", "share.message", "share.chooser", "sharegame.subject", "sharegame.message",
      "sharegame.chooser", "victory.title", "notice.store_set_aside",
      // The page's own lines, written by the page over or instead of the game.
      "page.no_wasm", "page.load_failed", "page.stopped", "page.no_sound", "page.no_storage",
      "page.storage_full"};
  for (const char *language : {"en", "fr", "es"})
    for (const auto &[id, entry] : MessageCatalogue::entries(language)) {
      if (notInABox.count(id) || id.rfind("language.", 0) == 0)
        continue; // language names are laid out inside settings.language
      bool found = false;
      for (const std::regex &p : patterns(entry))
        for (const std::string &text : shown[language])
          found = found || std::regex_search(text, p);
      EXPECT_TRUE(found) << language << " " << id << " is never laid out in its box";
    }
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
