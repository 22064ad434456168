// Checks on the shipped content: the fifty level records, the settings the
// board relies on, the files the records name, and that the font can draw
// every character of every text the player may see (the quizzes, the message
// catalogue and the country names).

#include "platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Static linkage keeps this copy of stb_truetype private to the test, so it
// cannot clash with one the engine might link in.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {

const std::string kContent = PLV_CONTENT_DIR;

// The fonts the game draws its texts with.
const char *const kFonts[] = {"fonts/Quicksand-Regular.ttf", "fonts/Quicksand-Bold.ttf"};

// One quiz per language: question, the two answers, and the right one.
struct QuizKeys {
  const char *language;
  const char *question, *answer1, *answer2, *right;
};
const QuizKeys kQuizzes[] = {
    {"English", "MainQuestion", "A1", "A2", "QuizAnswer"},
    {"French", "Quiz_French_Version", "R1", "R2", "QuizRepense"},
    {"Spanish", "Quiz_Spain_Version", "Rs1", "Rs2", "QuizResponder"},
};

const char *const kTextKeys[] = {"name",         "MainQuestion",        "A1",  "A2",
                                 "QuizAnswer",   "Quiz_French_Version", "R1",  "R2",
                                 "QuizRepense",  "Quiz_Spain_Version",  "Rs1", "Rs2",
                                 "QuizResponder"};

plv::Json Load(const std::string &relative) {
  std::string text;
  EXPECT_TRUE(plv::ReadFile(kContent + "/" + relative, text)) << relative;
  auto parsed = plv::Json::parse(text);
  EXPECT_TRUE(parsed.ok()) << relative << ": " << parsed.error;
  return parsed.value;
}

const plv::Json &Levels() {
  static const plv::Json levels = Load("levels.json");
  return levels;
}

const plv::Json &Settings() {
  static const plv::Json settings = Load("settings.json");
  return settings;
}

std::string Text(const plv::Json &record, const char *key) {
  const plv::Json *v = record.find(key);
  return v && v->isString() ? v->string() : std::string();
}

double Number(const plv::Json &record, const char *key) {
  const plv::Json *v = record.find(key);
  return v && v->isNumber() ? v->number() : NAN;
}

std::string Name(const plv::Json &record) { return Text(record, "name"); }

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool DecodeUtf8(std::string_view s, std::vector<char32_t> &out) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp, min;
    if (b0 < 0x80) {
      extra = 0, cp = b0, min = 0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(extra) >= s.size())
      return false; // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

TEST(ContentUtf8, DecodesValidAndRejectsMalformedText) {
  struct Case {
    const char *bytes;
    bool valid;
    std::vector<char32_t> code_points;
  };
  const Case cases[] = {
      {"Paris", true, {'P', 'a', 'r', 'i', 's'}},
      {"\xC3\xA9", true, {0xE9}},            // é
      {"\xC2\xA0?", true, {0xA0, '?'}},      // no-break space before '?'
      {"\xE2\x80\x99", true, {0x2019}},      // ’
      {"\xF0\x9F\x8C\x8D", true, {0x1F30D}}, // four bytes
      {"\xC3", false, {}},                   // cut short
      {"\xE2\x80", false, {}},               // cut short
      {"\xC0\xAF", false, {}},               // overlong '/'
      {"\xED\xA0\x80", false, {}},           // surrogate
      {"\xF4\x90\x80\x80", false, {}},       // past U+10FFFF
      {"\x80", false, {}},                   // lone continuation byte
      {"\xC3\x28", false, {}},               // bad continuation byte
  };
  for (const Case &c : cases) {
    std::vector<char32_t> got;
    const bool ok = DecodeUtf8(c.bytes, got);
    EXPECT_EQ(ok, c.valid) << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
    if (ok && c.valid) {
      EXPECT_EQ(got, c.code_points);
    }
  }
}

TEST(Content, FiftyRecordsWithEveryFieldOfTheRightType) {
  const plv::Json &levels = Levels();
  ASSERT_TRUE(levels.isArray());
  ASSERT_EQ(levels.items().size(), 50u);

  const char *const number_keys[] = {"NumberOfButtons", "Startfrom", "Counter"};
  const char *const string_keys[] = {"FlagBackground", "QuizPicture", "PlayserviceCode"};
  std::set<std::string> names, codes;
  for (const plv::Json &r : levels.items()) {
    ASSERT_TRUE(r.isObject());
    for (const char *key : number_keys)
      EXPECT_TRUE(r.find(key) && r.find(key)->isNumber()) << Name(r) << ": " << key;
    for (const char *key : string_keys)
      EXPECT_FALSE(Text(r, key).empty()) << Name(r) << ": " << key;
    for (const char *key : kTextKeys)
      EXPECT_FALSE(Text(r, key).empty()) << Name(r) << ": " << key;

    const double n = Number(r, "NumberOfButtons");
    const double side = std::round(std::sqrt(n));
    EXPECT_TRUE(n >= 4 && side * side == n) << Name(r) << ": " << n << " tiles is no square board";
    EXPECT_EQ(Number(r, "Startfrom"), std::floor(Number(r, "Startfrom"))) << Name(r);
    EXPECT_GT(Number(r, "Counter"), 0.0) << Name(r);

    EXPECT_TRUE(names.insert(Name(r)).second) << "two levels named " << Name(r);
    EXPECT_TRUE(codes.insert(Text(r, "PlayserviceCode")).second) << Name(r);
  }
}

TEST(Content, EveryQuizHasTwoDifferentAnswersOneOfThemRight) {
  for (const plv::Json &r : Levels().items()) {
    for (const QuizKeys &q : kQuizzes) {
      const std::string question = Text(r, q.question);
      const std::string a1 = Text(r, q.answer1), a2 = Text(r, q.answer2);
      const std::string right = Text(r, q.right);
      SCOPED_TRACE(Name(r) + ", " + q.language);
      EXPECT_FALSE(question.empty());
      EXPECT_FALSE(a1.empty());
      EXPECT_FALSE(a2.empty());
      EXPECT_NE(a1, a2);
      // The quiz compares the pressed button's text with the right answer
      // byte for byte, so anything but an exact match is unwinnable.
      EXPECT_TRUE(right == a1 || right == a2) << "right answer \"" << right << "\"";
    }
  }
}

TEST(Content, BoardsFitTheTileFacesAndGrowOverTheTour) {
  const plv::Json &settings = Settings();
  ASSERT_TRUE(settings.isObject());
  const double faces = Number(settings, "tileFaces");
  const double per_tap = Number(settings, "perTapSeconds");
  ASSERT_GT(faces, 0.0);
  EXPECT_GT(per_tap, 0.0);

  double previous = 0;
  for (const plv::Json &r : Levels().items()) {
    const double n = Number(r, "NumberOfButtons");
    const double start = Number(r, "Startfrom");
    // A first number of 0 or below means the board starts at 1.
    const double last = (start > 0 ? start : 1) + n - 1;
    EXPECT_LE(last, faces) << Name(r) << ": last number " << last << " has no tile face";
    EXPECT_GE(n, previous) << Name(r) << ": board smaller than the level before";
    previous = n;
  }
  EXPECT_EQ(Number(Levels().items().front(), "NumberOfButtons"), 9.0);
  EXPECT_GE(Number(Levels().items().back(), "NumberOfButtons"), 25.0);
}

TEST(Content, FlagsAndQuizPicturesArePngFiles) {
  for (const plv::Json &r : Levels().items()) {
    for (const char *key : {"FlagBackground", "QuizPicture"}) {
      const std::string relative = Text(r, key);
      std::string bytes;
      ASSERT_TRUE(plv::ReadFile(kContent + "/" + relative, bytes))
          << Name(r) << ": " << key << " \"" << relative << "\" is missing";
      EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << relative;
    }
  }
}

TEST(Content, TheFontsDrawEveryCharacterOfEveryText) {
  std::map<char32_t, std::string> needed; // code point -> first text that uses it
  for (const plv::Json &r : Levels().items()) {
    for (const char *key : kTextKeys) {
      std::vector<char32_t> cps;
      EXPECT_TRUE(DecodeUtf8(Text(r, key), cps)) << Name(r) << ": " << key << " is not UTF-8";
      for (char32_t cp : cps) {
        EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
            << Name(r) << ": " << key << " holds control character " << unsigned(cp);
        needed.emplace(cp, Name(r) + " " + key);
      }
    }
  }
  // The message catalogue (plain messages and every plural form) and the country names.
  auto need = [&](const std::string &text, const std::string &where) {
    std::vector<char32_t> cps;
    EXPECT_TRUE(DecodeUtf8(text, cps)) << where << " is not UTF-8";
    for (char32_t cp : cps) {
      if (cp == '\n')
        continue; // a line break, never drawn
      EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
          << where << " holds control character " << unsigned(cp);
      needed.emplace(cp, where);
    }
  };
  size_t messages = 0;
  for (const char *language : {"en", "fr", "es"}) {
    const std::string file = std::string("messages/") + language + ".json";
    const plv::Json catalogue = Load(file);
    for (const auto &[id, value] : catalogue.members()) {
      ++messages;
      if (value.isString())
        need(value.string(), file + " " + id);
      for (const auto &[category, form] : value.members())
        need(form.string(), file + " " + id + " " + category);
    }
  }
  EXPECT_GT(messages, 150u);
  const plv::Json countries = Load("countries.json");
  for (const auto &[code, names] : countries.members())
    for (const auto &[language, name] : names.members())
      need(name.string(), "countries.json " + code + " " + language);
  ASSERT_FALSE(needed.empty());

  for (const char *font_file : kFonts) {
    std::string data;
    ASSERT_TRUE(plv::ReadFile(kContent + "/" + font_file, data)) << font_file;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    stbtt_fontinfo font;
    ASSERT_TRUE(stbtt_InitFont(&font, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) << font_file;
    for (const auto &[cp, where] : needed) {
      EXPECT_NE(stbtt_FindGlyphIndex(&font, static_cast<int>(cp)), 0)
          << font_file << " has no glyph for U+" << std::hex << std::uppercase << unsigned(cp)
          << " (" << where << ")";
    }
  }
}

} // namespace
