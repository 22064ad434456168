// Languages: the message catalogue and its formatter, the language choice, and every screen
// in the player's language.
#include "Fixture.hpp"
#include "GameProcess.hpp"
#include "challenge/TimeShare.hpp"
#include "platform/Json.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/MessageCatalogue.hpp"
#include "services/AdvertManager.hpp"
#include "standins/AdsNetwork.hpp"
#include "standins/DesktopJava.hpp"
#include "testing/Driver.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

using namespace plv;

namespace {

// The shipped content, its place given by the build. Tests read from here; those that change or
// delete a file do so in a folder from fixture::content().
const std::string kContent = PLV_CONTENT_DIR;

// Every form of a message: the plain text, or each plural form.
std::vector<std::string> forms(const MessageCatalogue::Entry &e) {
  // An empty plural map marks a plain message, which gives one form. Otherwise the category names
  // are dropped and the texts come out in the map's order.
  if (e.plural.empty())
    return {e.text};
  std::vector<std::string> out;
  for (const auto &[category, text] : e.plural)
    out.push_back(text);
  return out;
}

// A null object and an object without a Text both give "<no text>", so a failed lookup passed in
// here shows up as a readable mismatch in the expectation.
std::string text(const GameObject *o) {
  const auto *t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string("<no text>");
}

// anyObject() is used so that buttons on hidden panels can be read too. A missing button is named
// in the result, as in "<no PlayButton>".
std::string labelOf(Driver &game, const std::string &button) {
  GameObject *b = game.anyObject(button);
  return b ? text(b->child("Label")) : "<no " + button + ">";
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the caller loads it. Binary mode keeps line ends as given, and an existing file is replaced.
void writeFile(const std::filesystem::path &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Formatter -------------------------------------------------------------------------------

TEST(MessageFormat, PluralFormsFollowEachLanguagesRules) {
  struct Case {
    const char *language;
    long long n;
    const char *category;
  };
  // The cases sit where the languages part: 0 is "one" in French but "other" in English and
  // Spanish, and whole millions are "many" in French and Spanish.
  const Case cases[] = {
      {"en", 0, "other"}, {"en", 1, "one"},   {"en", 2, "other"},      {"fr", 0, "one"},
      {"fr", 1, "one"},   {"fr", 2, "other"}, {"fr", 1000000, "many"}, {"es", 0, "other"},
      {"es", 1, "one"},   {"es", 2, "other"}, {"es", 2000000, "many"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(MessageFormat::pluralCategory(c.language, c.n), c.category)
        << c.language << " " << c.n;
}

TEST(MessageFormat, NumbersAreWrittenTheLanguagesWay) {
  struct Case {
    const char *language;
    long long n;
    const char *written;
  };
  // French groups with a narrow no-break space, U+202F. Spanish leaves four digits whole and
  // groups from five on: 1234 stays "1234", 12345 becomes "12.345". A minus sign stays ahead of
  // the first group.
  const Case cases[] = {
      {"en", 999, "999"},         {"en", 1234, "1,234"},          {"en", -1234567, "-1,234,567"},
      {"fr", 1234, "1\u202f234"}, {"fr", 123456, "123\u202f456"}, {"es", 1234, "1234"},
      {"es", 12345, "12.345"},    {"es", 1234567, "1.234.567"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MessageFormat::number(c.language, c.n), c.written) << c.language << " " << c.n;
}

TEST(MessageFormat, NamedPlaceholdersAreFilledNotConcatenated) {
  // Text arguments go in as they are; a numeric one is written in the language's way, so the same
  // 1500 gives "1,500" in English and a narrow space in French.
  const MessageArgs args{Arg("time", "01:05"), Arg("n", 1500), Arg("url", "https://x.example/")};
  struct Case {
    const char *pattern, *language, *filled;
  };
  // A doubled brace stands for a literal one, so "{{n}}" comes out as "{n}" and is not filled.
  // Unknown names and unpaired braces are left in the text, and one argument may be used twice.
  const Case cases[] = {
      {"Best time: {time}", "en", "Best time: 01:05"},
      {"{n} points, {time}", "fr", "1\u202f500 points, 01:05"},
      {"{url}{url}", "es", "https://x.example/https://x.example/"},
      {"{{n}} is {n}", "en", "{n} is 1,500"},
      {"{unknown} stays", "en", "{unknown} stays"},
      {"an open { brace", "en", "an open { brace"},
      {"}", "en", "}"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MessageFormat::fill(c.pattern, args, c.language), c.filled) << c.pattern;
  // The escaped {{b}} is not a placeholder, so only a and c are listed, in the order they appear.
  EXPECT_EQ(MessageFormat::placeholders("{a} {{b}} {c}"), (std::vector<std::string>{"a", "c"}));
}

// Catalogue files -------------------------------------------------------------------------

// A copy of the shipped catalogue in which one file is replaced.
std::string catalogueWith(const std::string &file, const std::string &text) {
  std::string dir = fixture::content();
  writeFile(std::filesystem::path(dir) / file, text);
  return dir;
}

TEST(MessageCatalogue, ABadFileIsNamedWithThePlaceOfTheFault) {
  struct Case {
    const char *file, *text, *error;
  };
  // Each case trips a different check: JSON syntax, the shape of the root, the type of a message,
  // the required "other" form, an unknown plural category, and a country without a name in one of
  // the languages.
  const Case cases[] = {
      {"messages/fr.json", "{\"a\": \"b\",\n \"c\" \"d\"}", "messages/fr.json: line 2, column 8: "},
      {"messages/es.json", "[\"a\"]", "messages/es.json: expected an object"},
      {"messages/en.json", "{\"quit.yes\": 3}",
       "messages/en.json, message \"quit.yes\": must be a string, or an object of plural forms"},
      {"messages/fr.json", "{\"hints\": {\"one\": \"{n} indice\"}}",
       "messages/fr.json, message \"hints\": plural forms need \"other\""},
      {"messages/es.json", "{\"hints\": {\"single\": \"x\", \"other\": \"y\"}}",
       "messages/es.json, message \"hints\": \"single\" is no plural category"},
      {"countries.json", "{\"tr\": {\"en\": \"Türkiye\", \"fr\": \"Turquie\"}}",
       "countries.json, country \"tr\": no es name"},
  };
  for (const Case &c : cases) {
    // Every case starts from a new folder, so one fault can't hide the next. The expected text is
    // searched for, not compared whole, because a syntax error goes on after the column.
    std::string dir = catalogueWith(c.file, c.text);
    std::string error = MessageCatalogue::load(dir);
    EXPECT_NE(error.find(dir + "/" + c.error), std::string::npos) << error;
  }
  std::string dir = fixture::content();
  std::filesystem::remove(std::filesystem::path(dir) / "messages/es.json");
  EXPECT_EQ(MessageCatalogue::load(dir), dir + "/messages/es.json: cannot be read");
  // The catalogue is shared by the whole process and the loads above failed on purpose. Loading
  // the shipped one again keeps later tests from starting on what they left behind.
  MessageCatalogue::load(kContent);
}

TEST(MessageCatalogue, ACatalogueThatDoesNotParseStopsTheGameAtStartWithOneLine) {
  // The comma before the closing brace is what makes this invalid JSON; the message itself is well
  // formed.
  std::string dir = catalogueWith("messages/es.json", "{\"menu.play\": \"Jugar\",}");
  // Standard error is joined to standard output, so the single newline counted below covers both
  // streams: one error line and no trace at all.
  std::string cmd = std::string(PLV_GAME_EXE) + " --headless --trace --frames 5 --content " + dir +
                    " --data-dir " + dir + "/data 2>&1";
  GameOutput run = RunCommand(cmd);
  const std::string &out = run.text;
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_NE(out.find(dir + "/messages/es.json: line 1, column"), std::string::npos) << out;
  EXPECT_EQ(out.find("frame"), std::string::npos) << "no frame ran";
}

TEST(MessageCatalogue, AMessageMissingInOneLanguageIsShownInEnglishAfterOneWarning) {
  std::string dir = fixture::content();
  std::string fr;
  ReadFile(kContent + "/messages/fr.json", fr);
  const std::string line = "  \"quit.question\": \"Quitter le jeu\u00a0?\",\n";
  // The line must match the shipped file exactly, indentation and no-break space included. Without
  // this check a reworded message would make erase() throw on npos instead of failing with a clear
  // cause.
  ASSERT_NE(fr.find(line), std::string::npos);
  fr.erase(fr.find(line), line.size());
  writeFile(std::filesystem::path(dir) / "messages/fr.json", fr);

  Driver game(dir, "fr");
  game.load("Levels");
  game.step();
  EXPECT_EQ(text(game.anyObject("QuitPanel")->child("Card")->child("Title")), "Leave the game?");
  EXPECT_EQ(labelOf(game, "Yes"), "Oui") << "the rest stays French";
  // The panel has already asked for this message once. Three more lookups must add no warning, so
  // the count of 1 below proves one warning per message, not one per lookup.
  for (int k = 0; k < 3; ++k)
    MessageCatalogue::text(tr("quit.question"));
  EXPECT_EQ(game.logged("messages/fr.json has no \"quit.question\": shown in English"), 1);
  EXPECT_EQ(Debug::lines().size(), 1u) << "and nothing else";
}

// The shipped catalogue ---------------------------------------------------------------------

TEST(MessageCatalogue, EveryLanguageHasEveryMessageWithTheSamePlaceholders) {
  // load() returns the error, so an empty string means success. It also puts the shipped catalogue
  // in place whatever an earlier test loaded.
  ASSERT_EQ(MessageCatalogue::load(kContent), "");
  const auto &english = MessageCatalogue::entries("en");
  // A floor on the size, since the loops below would pass without checking anything on an almost
  // empty catalogue.
  ASSERT_GT(english.size(), 50u);
  for (const std::string &language : {std::string("fr"), std::string("es")}) {
    const auto &own = MessageCatalogue::entries(language);
    for (const auto &[id, entry] : english) {
      SCOPED_TRACE(language + " " + id);
      auto it = own.find(id);
      ASSERT_NE(it, own.end()) << "missing";
      EXPECT_EQ(it->second.plural.empty(), entry.plural.empty()) << "plural in one, not the other";
      // Placeholders are gathered over all forms of a message, because a singular form may spell
      // out its number and drop {n} while "other" keeps it. As sets, they ignore order and
      // repeats, which translations may change.
      std::set<std::string> want, got;
      for (const std::string &f : forms(entry))
        for (const std::string &p : MessageFormat::placeholders(f))
          want.insert(p);
      for (const std::string &f : forms(it->second)) {
        EXPECT_FALSE(f.empty());
        std::vector<std::string> names = MessageFormat::placeholders(f);
        got.insert(names.begin(), names.end());
      }
      EXPECT_EQ(got, want);
    }
    // The other direction: an id left behind in a translation after English lost it is caught
    // here, as the loop above only walks English ids.
    for (const auto &[id, entry] : own)
      EXPECT_TRUE(english.count(id)) << language << " has \"" << id << "\", which English lacks";
  }
  for (const auto &[code, names] : MessageCatalogue::countries())
    EXPECT_EQ(names.size(), 3u) << code;
}

// Every tr("...") the game's code asks for is in the English catalogue, so no id shows raw.
TEST(MessageCatalogue, EveryMessageTheCodeAsksForExists) {
  ASSERT_EQ(MessageCatalogue::load(kContent), "");
  const auto &english = MessageCatalogue::entries("en");
  // Only literal ids are seen. The closing quote is optional, so an id is read up to the first
  // character outside a-z, dot and underscore: "ad.line2" would be looked up as "ad.line" and
  // fail. Ids with digits or capitals need a wider pattern here.
  const std::regex call(R"(tr\("([a-z_.]+)\"?)");
  int asked = 0;
  for (auto &f : std::filesystem::recursive_directory_iterator(kContent + "/../src")) {
    if (f.path().extension() != ".cpp")
      continue;
    std::string code;
    ReadFile(f.path().string(), code);
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
      std::string id = (*m)[1];
      if (id.back() == '.')
        continue; // an id made up at run time: "language." + choice
      ++asked;
      EXPECT_TRUE(english.count(id)) << f.path().filename() << " asks for \"" << id << "\"";
    }
  }
  // Guards the scan itself: if the pattern or the folder stopped matching, no id would be checked
  // and the loop would still pass.
  EXPECT_GT(asked, 50);
  // These ids reach the catalogue from data or are put together at run time, so the scan of the
  // sources can't find them.
  for (const AdsNetwork::Creative &ad : AdsNetwork::stock())
    EXPECT_TRUE(english.count(ad.line)) << ad.name;
  for (const char *choice : {"auto", "en", "fr", "es"})
    EXPECT_TRUE(english.count(std::string("language.") + choice)) << choice;
}

// French: a no-break space before ? ! : ; and inside « »; Spanish: every ? and ! opened by
// ¿ and ¡.
TEST(MessageCatalogue, FrenchAndSpanishPunctuationIsTypesetTheirWay) {
  ASSERT_EQ(MessageCatalogue::load(kContent), "");
  const std::string nbsp = "\u00a0", narrow = "\u202f";
  // Offsets are UTF-8 bytes: U+00A0 takes two and U+202F three, hence the two looks back. The size
  // checks keep the unsigned subtraction from wrapping at the start of a text.
  auto spaced = [&](const std::string &s, size_t at) {
    return (at >= 2 && s.compare(at - 2, 2, nbsp) == 0) ||
           (at >= 3 && s.compare(at - 3, 3, narrow) == 0);
  };
  int checked = 0;
  for (const auto &[id, entry] : MessageCatalogue::entries("fr"))
    for (const std::string &f : forms(entry)) {
      for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // This holds for every colon, so a French message can't contain a literal time or web
        // address: in "01:05" a digit stands before the colon. Such values must come in through
        // placeholders.
        if (c == '?' || c == '!' || c == ':' || c == ';') {
          ++checked;
          EXPECT_TRUE(spaced(f, i)) << id << ": " << f;
          EXPECT_FALSE(i > 0 && f[i - 1] == ' ') << id << ": a breaking space before " << c;
        }
      }
      // The opening mark is two bytes long, so the space is looked for at at + 2. It must be
      // U+00A0 here, while the closing mark below accepts the narrow space too.
      for (size_t at = f.find("«"); at != std::string::npos; at = f.find("«", at + 1))
        EXPECT_EQ(f.compare(at + 2, 2, nbsp), 0) << id << ": " << f;
      for (size_t at = f.find("»"); at != std::string::npos; at = f.find("»", at + 1))
        EXPECT_TRUE(spaced(f, at)) << id << ": " << f;
    }
  EXPECT_GT(checked, 10);
  // The mark is a string, not a char, because ¿ and ¡ are two bytes each in UTF-8.
  auto count = [](const std::string &s, const std::string &mark) {
    int n = 0;
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + 1))
      ++n;
    return n;
  };
  for (const auto &[id, entry] : MessageCatalogue::entries("es"))
    for (const std::string &f : forms(entry)) {
      EXPECT_EQ(count(f, "¿"), count(f, "?")) << id << ": " << f;
      EXPECT_EQ(count(f, "¡"), count(f, "!")) << id << ": " << f;
      // Equal counts alone would accept "?Salir¿", so the first opening mark must also come before
      // the first closing one.
      EXPECT_TRUE(f.find("¿") == std::string::npos || f.find("¿") < f.find("?")) << id;
    }
}

// A line never breaks inside "4 × 4" or between a number and its unit ("14 s"): those
// spaces are no-break spaces, in every language.
TEST(MessageCatalogue, NumbersStayWholeOnALine) {
  ASSERT_EQ(MessageCatalogue::load(kContent), "");
  // Matches an ordinary space on either side of ×, or one between a digit or a closing brace and a
  // lone s. The word boundary lets "{n} seconds" through but stops "{n} s".
  const std::regex breakable(R"(( ×)|(× )|([0-9}] s\b))");
  int checked = 0;
  for (const std::string &language : MessageCatalogue::languages())
    for (const auto &[id, entry] : MessageCatalogue::entries(language))
      for (const std::string &f : forms(entry)) {
        // Counts the texts that really hold such a pair, so the floor below fails if the wording
        // moves away and the search has nothing left to guard.
        checked += f.find("×") != std::string::npos || f.find("{n}\u00a0s") != std::string::npos;
        EXPECT_FALSE(std::regex_search(f, breakable)) << language << " " << id << ": " << f;
      }
  EXPECT_GE(checked, 6);
}

// On screen --------------------------------------------------------------------------------

// Digits stand for any number, so "+3 hints" and "Reward in 14 s" match their messages.
std::string shape(const std::string &s) { return std::regex_replace(s, std::regex("[0-9]+"), "#"); }

// The shapes of every English text that French and Spanish do not share.
std::set<std::string> englishOnly() {
  std::set<std::string> out;
  // Messages are filled before comparing because screens show filled text. The number chosen
  // doesn't matter: shape() turns the 3 into #, just as it does with the number on screen.
  const MessageArgs sample{Arg("n", 3), Arg("choice", "X"), Arg("path", "P"), Arg("url", "U")};
  for (const auto &[id, entry] : MessageCatalogue::entries("en"))
    for (const std::string &f : forms(entry)) {
      std::string en = shape(MessageFormat::fill(f, sample, "en"));
      // A match in either language is enough to drop the text, as a word spelt alike in English
      // and French would otherwise be reported on a correct French screen. at() throws on a
      // missing id, so both languages must hold every English message.
      bool shared = false;
      for (const char *language : {"fr", "es"})
        for (const std::string &g : forms(MessageCatalogue::entries(language).at(id)))
          shared = shared || shape(MessageFormat::fill(g, sample, language)) == en;
      if (!shared)
        out.insert(en);
    }
  return out;
}

// Every text of the scene, shown or hidden, that reads as one of the English-only texts.
std::vector<std::string> englishTexts(const std::set<std::string> &english) {
  // The result names the parent, the object and its text, so a failed comparison with the empty
  // list tells where the English was found.
  std::vector<std::string> found;
  for (auto &o : World::get().objects())
    if (auto *t = o->GetComponent<Text>(); t && english.count(shape(t->text)))
      found.push_back(o->parent() ? o->parent()->name + "/" + o->name + ": " + t->text
                                  : o->name + ": " + t->text);
  return found;
}

TEST(Languages, NoScreenShowsAnEnglishTextInFrenchOrSpanish) {
  ASSERT_EQ(MessageCatalogue::load(kContent), "");
  // Built once, before a Driver switches the language. The set holds its own strings, so it stays
  // valid through the game starts below.
  const std::set<std::string> english = englishOnly();
  ASSERT_GT(english.size(), 40u);
  for (const char *language : {"fr", "es"}) {
    for (const char *scene : {"PlayField", "Levels", "Challenge"}) {
      SCOPED_TRACE(std::string(language) + " " + scene);
      Driver game({}, language);
      AdsNetworkConfig &c = AdsNetwork::config();
      // A quarter of a second to load and no failures mean the adverts are ready within the half
      // second run below, on every pass.
      c.loadSeconds = 0.25f;
      c.failureRate = 0;
      game.load(scene);
      game.step();
      EXPECT_EQ(englishTexts(english), std::vector<std::string>{});
      // The adverts over the scene: the banner, the interstitial, then the video.
      AdvertManager::Instance()->StartAdverts();
      game.seconds(0.5f);
      AdvertManager::Instance()->ShowInterstitial();
      game.step(2);
      ASSERT_TRUE(game.shown("InterstitialAd"));
      EXPECT_EQ(englishTexts(english), std::vector<std::string>{});
      // The interstitial is run for a while and then closed before the video is asked for, so that
      // each is checked in its turn.
      game.seconds(2.1f);
      game.tap("CloseAdButton");
      AdvertManager::Instance()->ShowRewardBasedVideo();
      game.step(2);
      ASSERT_TRUE(game.shown("RewardedAd"));
      EXPECT_EQ(englishTexts(english), std::vector<std::string>{});
      // The banner is still up at the end, so its text was among those checked along with the
      // video's.
      EXPECT_TRUE(game.shown("AdBannerStrip"));
    }
  }
}

TEST(Languages, TheLevelSelectorNamesTheCountryInTheShownLanguage) {
  struct Case {
    const char *language, *france, *turkey;
  };
  for (const Case &c : {Case{"en", "France", "Türkiye"}, Case{"fr", "France", "Turquie"},
                        Case{"es", "Francia", "Turquía"}}) {
    for (auto [level, name] : {std::pair{0, c.france}, std::pair{18, c.turkey}}) {
      Driver game({}, c.language);
      // The stored level picks the country, 0 for France and 18 for Turkey, and has to be in place
      // before the scene loads. Each pair gets its own Driver so that no level carries over.
      game.prefs().setInt("level", level);
      game.load("Levels");
      game.step();
      // The panel is opened directly, which spares the test playing up to the point where the game
      // would show it.
      game.anyObject("MapPanel")->SetActive(true);
      EXPECT_EQ(text(game.anyObject("CountryName")), name) << c.language << " level " << level;
    }
  }
}

// What leaves the game speaks the player's language too: the share sheet's texts, and the
// notice that says where the picture went.
TEST(Languages, TheShareAndItsNoticeAreInTheShownLanguage) {
  struct Case {
    const char *language, *subject, *notice;
  };
  // The subject is compared whole; its 00:00 is there because the test sets no best time. The
  // notice is only the beginning of the text on screen, since the path of the picture follows it.
  for (const Case &c :
       {Case{"fr", "Sauras-tu battre mon meilleur temps de 00:00\u00a0?",
             "Votre image est enregistrée ici\u00a0:\n"},
        Case{"es", "¿Puedes batir mi mejor tiempo de 00:00?", "Tu imagen se ha guardado en\n"}}) {
    SCOPED_TRACE(c.language);
    Driver game({}, c.language);
    std::vector<std::string> clipboard;
    DesktopJava::clipboard = [&](const std::string &s) { clipboard.push_back(s); };
    game.load("Challenge");
    game.step();
    game.find<TimeShare>()->Share();
    game.seconds(1);
    // The hook refers to the local vector, so it must be cleared before this pass of the loop
    // ends. It comes ahead of the ASSERT below, which leaves the test at once on failure and would
    // skip it.
    DesktopJava::clipboard = nullptr;
    ASSERT_EQ(DesktopJava::current()->shares().size(), 1u);
    const DesktopJava::Share &share = DesktopJava::current()->shares()[0];
    EXPECT_EQ(share.subject, c.subject);
    EXPECT_NE(share.message.find(game.find<TimeShare>()->storeUrl), std::string::npos);
    EXPECT_EQ(text(game.object("NoticeText")).rfind(c.notice, 0), 0u);
    EXPECT_NE(text(game.object("NoticeText")).find(share.picture), std::string::npos);
  }
}

// The language button, pressed as a player would, on the home scene's settings panel.
TEST(LanguageChoice, APressChangesEveryTextAtOnceAndTheNextStartKeepsIt) {
  // An empty language forces nothing, so the stored choice or the locale decides. Passing "fr"
  // would override the very setting this test presses through.
  Driver game({}, "");
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.step();
  ASSERT_TRUE(game.tap("SettingsButton"));
  struct Step {
    const char *choice, *button, *play, *rate;
  };
  // From automatic (here the locale's language) on: English, French, Spanish, automatic.
  const Step steps[] = {{"en", "Language: English", "Play", "Rate us"},
                        {"fr", "Langue\u00a0: Français", "Jouer", "Notez-nous"},
                        {"es", "Idioma: Español", "Jugar", "Valóranos"}};
  // One press moves the choice on by one, so the table must stay in the button's own order. Each
  // step checks the panel's button, two labels behind it and the stored value.
  for (const Step &s : steps) {
    SCOPED_TRACE(s.choice);
    ASSERT_TRUE(game.tap("LanguageButton"));
    EXPECT_EQ(labelOf(game, "LanguageButton"), s.button);
    EXPECT_EQ(labelOf(game, "PlayButton"), s.play) << "behind the panel, at once";
    EXPECT_EQ(labelOf(game, "RateButton"), s.rate);
    EXPECT_EQ(game.prefs().getString("language"), s.choice);
    const auto events = game.events();
    // Each choice comes up once in the cycle, so exactly one save line proves that a press writes
    // the setting once and not again for every text it changes.
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string("save language=") + s.choice),
              1);
  }
  // The hidden panels of the next scene follow as well.
  game.restart("");
  game.load("Levels");
  game.step();
  EXPECT_EQ(labelOf(game, "StartButton"), "Jugar") << "the next start keeps the choice";
  EXPECT_EQ(text(game.anyObject("QuitPanel")->child("Card")->child("Title")), "¿Salir del juego?");

  // Spanish is stored and French is forced: the label must follow the forced language while the
  // stored value stays "es".
  game.restart("fr");
  game.load("Levels");
  game.step();
  EXPECT_EQ(labelOf(game, "StartButton"), "Jouer") << "--lang wins for the run";
  EXPECT_EQ(game.prefs().getString("language"), "es") << "and leaves the choice alone";

  // The first restart drops the forced French; the second starts the game on the unknown value
  // written in between.
  game.restart("");
  game.prefs().setString("language", "klingon");
  game.restart("");
  game.load("Levels");
  game.step();
  EXPECT_EQ(MessageCatalogue::choice(), "auto") << "a stored value of no use reads automatic";
}

} // namespace
