// Reads content/settings.json and the level catalogue for the scenes.
#include "scenes/Content.hpp"
#include "levelflow/LevelCatalogue.hpp"
#include "platform/TextLimits.hpp"

#include "platform/MessageCatalogue.hpp"
#include <cmath>
#include <cstdio>

namespace plv {

namespace {

// Every key settings.json must hold, of what kind, within what range.
enum class Kind { Whole, Number, Text, Texts, Address };
// The two bounds are read only for Whole and Number; the other kinds leave them at 0 and check()
// never looks at them.
struct Rule {
  const char *key;
  Kind kind;
  double lo = 0, hi = 0;
};
// A key listed here becomes required, because check() calls an absent one missing. Table order
// also decides which fault is reported when there are several.
const Rule kRules[] = {
    {"tileFaces", Kind::Whole, 1, 400},
    {"perTapSeconds", Kind::Number, 0.5, 600},
    {"perTapSecondsPerExtraTile", Kind::Number, 0, 10},
    {"adAppId", Kind::Text},
    {"adBannerId", Kind::Text},
    {"adInterstitialId", Kind::Text},
    {"adRewardedId", Kind::Text},
    {"adKeywords", Kind::Texts},
    {"adLoadSeconds", Kind::Number, 0, 60},
    {"adFailureRate", Kind::Number, 0, 1},
    {"adVideoSeconds", Kind::Number, 1, 600},
    {"adRewardType", Kind::Text},
    {"adRewardAmount", Kind::Number, 0, 100},
    {"privacyPolicyUrl", Kind::Address},
    {"socialPageUrl", Kind::Address},
    {"storePageUrl", Kind::Address},
};
constexpr size_t kMaxSettingChars = 200;
constexpr size_t kMaxKeywords = 20;

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Why the value breaks the rule, or empty.
std::string check(const Rule &rule, const Json *v) {
  if (!v)
    return "missing";
  switch (rule.kind) {
  case Kind::Whole:
  case Kind::Number: {
    const char *what = rule.kind == Kind::Whole ? "a whole number" : "a number";
    // Built before the tests so both number messages share it: tileFaces of 0 gives "must be a
    // whole number from 1 to 400 (0 given)".
    std::string range =
        std::string("must be ") + what + " from " + number(rule.lo) + " to " + number(rule.hi);
    if (!v->isNumber())
      return range;
    double n = v->number();
    // Written as a negated in-range test so that a NaN, which compares false with everything, is
    // refused too. For a Whole, 2.5 is in range but floors to 2 and fails.
    if (!(n >= rule.lo && n <= rule.hi) || (rule.kind == Kind::Whole && n != std::floor(n)))
      return range + " (" + number(n) + " given)";
    return {};
  }
  case Kind::Text:
  case Kind::Address: {
    if (!v->isString())
      return "must be a string";
    if (std::string why = TextLimits::problem(v->string(), kMaxSettingChars); !why.empty())
      return why;
    const std::string &s = v->string();
    // Searching backwards from position 0 can match only at the start, so this is a case-sensitive
    // prefix test.
    if (rule.kind == Kind::Address && s.rfind("https://", 0) != 0 && s.rfind("http://", 0) != 0)
      return "must be an http or https address";
    return {};
  }
  case Kind::Texts: {
    if (!v->isArray() || v->size() > kMaxKeywords)
      return "must be a list of at most " + std::to_string(kMaxKeywords) + " strings";
    // An empty list skips the loop and passes. Items are counted from 1 in the message.
    for (size_t i = 0; i < v->size(); ++i) {
      const Json &item = (*v)[i];
      if (!item.isString())
        return "must be a list of strings";
      // The item itself is not echoed: it may be what makes the line unprintable.
      if (std::string why = TextLimits::problem(item.string(), kMaxSettingChars); !why.empty())
        return "item " + std::to_string(i + 1) + " " + why;
    }
    return {};
  }
  }
  return {};
}

} // namespace

// The one object lives until the program ends and load() assigns into it, so its address stays
// good while its contents may be replaced.
Content &Content::get() {
  static Content c;
  return c;
}

std::string Content::text(const char *key, const std::string &fallback) const {
  const Json *v = settings.find(key);
  return v && v->isString() ? v->string() : fallback;
}

double Content::number(const char *key, double fallback) const {
  const Json *v = settings.find(key);
  return v && v->isNumber() ? v->number() : fallback;
}

// Returns the first fault found, or empty. Until every rule has passed, `c` is left as it was.
std::string Content::readSettings(const std::string &text, const std::string &path, Content &c) {
  Json::Result r = Json::parse(text);
  if (!r.ok())
    return path + ": " + r.error;
  if (!r.value.isObject())
    return path + ": expected an object of settings";
  for (const Rule &rule : kRules)
    if (std::string why = check(rule, r.value.find(rule.key)); !why.empty())
      return path + ", field " + rule.key + ": " + why;
  // Must come before the lines below, since number() looks the keys up in c.settings.
  c.settings = std::move(r.value);
  // Both were range-checked above, so the conversions are exact or near.
  c.tileFaces = static_cast<int>(c.number("tileFaces", c.tileFaces));
  c.perTapSeconds = static_cast<float>(c.number("perTapSeconds", c.perTapSeconds));
  c.perTapSecondsPerExtraTile =
      static_cast<float>(c.number("perTapSecondsPerExtraTile", c.perTapSecondsPerExtraTile));
  return {};
}

// Everything is gathered in a local Content and moved into get() last, so a failure on the way
// leaves the scenes' current content in place.
std::string Content::load(const std::string &dir) {
  Content c;
  c.dir = dir;
  std::string path = dir + "/settings.json", text;
  if (!ReadFile(path, text))
    return path + ": cannot be read";
  if (std::string error = readSettings(text, path, c); !error.empty())
    return error;
  // The catalogue is given the tile face count, so the settings have to be read first.
  LevelCatalogue cat = LevelCatalogue::load(dir + "/levels.json", c.tileFaces);
  if (!cat.error.empty())
    return cat.error;
  c.levels = std::move(cat.levels);
  if (std::string e = MessageCatalogue::load(dir); !e.empty())
    return e;
  get() = std::move(c);
  return {};
}

} // namespace plv
