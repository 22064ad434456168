#include "platform/MessageCatalogue.hpp"
#include "platform/Application.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/TextLimits.hpp"

#include <cctype>
#include <cstdio>
#include <set>

namespace plv {

namespace {

struct State {
  std::map<std::string, std::map<std::string, MessageCatalogue::Entry>> messages;
  std::map<std::string, std::map<std::string, std::string>> countries; // code -> language -> name
  std::string choice = "auto";
  std::set<std::string> toldMissing;
  // The shown language, worked out again only once the choice, --lang or the catalogue
  // changed (every text on screen asks for it every frame).
  std::string shown;
  bool shownKnown = false;
  unsigned shownFor = 0; // Application::languageSetCount() when worked out
  unsigned epoch = 0;    // moves on each time `shown` changes
};

State &state() {
  static State s;
  return s;
}

// The longest message and country name, in characters: several times what any screen shows.
constexpr size_t kMaxMessageChars = 1000;
constexpr size_t kMaxCountryChars = 60;
// How many ids a summary line names before it says how many more.
constexpr size_t kNamedInSummary = 5;

// Why a message's text cannot be shown, or empty. Line breaks are the one control character
// a message may hold.
std::string textProblem(const std::string &text) {
  std::string_view checked = text;
  std::string flat;
  if (text.find('\n') != std::string::npos) {
    flat = text;
    for (char &c : flat)
      if (c == '\n')
        c = ' ';
    checked = flat;
  }
  if (std::string why = TextLimits::problem(checked, kMaxMessageChars); !why.empty())
    return why;
  return MessageFormat::braceProblem(text);
}

std::set<std::string> placeholderSet(const MessageCatalogue::Entry &e) {
  std::set<std::string> names;
  auto add = [&](const std::string &form) {
    for (std::string &n : MessageFormat::placeholders(form))
      names.insert(std::move(n));
  };
  if (e.plural.empty())
    add(e.text);
  for (const auto &[category, form] : e.plural)
    add(form);
  return names;
}

std::string joined(const std::set<std::string> &names) {
  std::string out;
  for (const std::string &n : names)
    out += (out.empty() ? "{" : ", {") + n + "}";
  return out.empty() ? "none" : out;
}

// An id as a line may name it: printable and short, else its bytes as \xNN.
std::string printableId(const std::string &id) {
  std::string cut = id.substr(0, 40);
  if (TextLimits::problem(cut, cut.size()).empty())
    return cut;
  std::string out;
  for (char c : cut) {
    auto b = static_cast<unsigned char>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    out += b >= 0x20 && b < 0x7F ? std::string(1, c) : std::string(hex);
  }
  return out;
}

// "\"a\", \"b\" and 3 more"
std::string someOf(const std::vector<std::string> &ids) {
  std::string out;
  for (size_t k = 0; k < ids.size() && k < kNamedInSummary; ++k)
    out += (k ? ", \"" : "\"") + printableId(ids[k]) + "\"";
  if (ids.size() > kNamedInSummary)
    out += " and " + std::to_string(ids.size() - kNamedInSummary) + " more";
  return out;
}

const char *const kPluralCategories[] = {"zero", "one", "two", "few", "many", "other"};

bool isPluralCategory(const std::string &key) {
  for (const char *c : kPluralCategories)
    if (key == c)
      return true;
  return false;
}

std::string readJson(const std::string &path, Json &out) {
  std::string text;
  if (!ReadFile(path, text))
    return path + ": cannot be read";
  Json::Result r = Json::parse(text);
  if (!r.ok())
    return path + ": " + r.error;
  if (!r.value.isObject())
    return path + ": expected an object";
  out = std::move(r.value);
  return {};
}

std::string readMessages(const std::string &path,
                         std::map<std::string, MessageCatalogue::Entry> &out) {
  Json json;
  if (std::string e = readJson(path, json); !e.empty())
    return e;
  for (const auto &[id, value] : json.members()) {
    // Made only for a message that is wrong: every message of every language passes here.
    auto whereOf = [&path, &id = id] { return path + ", message \"" + id + "\": "; };
    MessageCatalogue::Entry entry;
    if (value.isString()) {
      entry.text = value.string();
      if (std::string why = textProblem(entry.text); !why.empty())
        return whereOf() + why;
    } else if (value.isObject()) {
      for (const auto &[category, form] : value.members()) {
        if (!isPluralCategory(category))
          return whereOf() + "\"" + category +
                 "\" is no plural category (zero, one, two, few, many, other)";
        if (!form.isString())
          return whereOf() + "the form \"" + category + "\" must be a string";
        if (std::string why = textProblem(form.string()); !why.empty())
          return whereOf() + "the form \"" + category + "\" " + why;
        entry.plural[category] = form.string();
      }
      if (!entry.plural.count("other"))
        return whereOf() + "plural forms need \"other\"";
    } else {
      return whereOf() + "must be a string, or an object of plural forms";
    }
    out[id] = std::move(entry);
  }
  return {};
}

// Two lower-case letters, as ISO 3166-1 writes a country and the flags' files are named.
bool isCountryCode(const std::string &code) {
  return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
         std::islower(static_cast<unsigned char>(code[1])) &&
         static_cast<unsigned char>(code[0]) < 0x80 && static_cast<unsigned char>(code[1]) < 0x80;
}

std::string readCountries(const std::string &path,
                          std::map<std::string, std::map<std::string, std::string>> &out,
                          std::vector<std::string> &unknown) {
  Json json;
  if (std::string e = readJson(path, json); !e.empty())
    return e;
  for (const auto &[code, names] : json.members()) {
    if (!isCountryCode(code)) {
      unknown.push_back(code);
      continue;
    }
    if (!names.isObject())
      return path + ", country \"" + code + "\": expected an object of names by language";
    for (const std::string &language : MessageCatalogue::languages()) {
      const Json *name = names.find(language);
      if (!name || !name->isString() || name->string().empty())
        return path + ", country \"" + code + "\": no " + language + " name";
      if (std::string why = TextLimits::problem(name->string(), kMaxCountryChars); !why.empty())
        return path + ", country \"" + code + "\": the " + language + " name " + why;
      out[code][language] = name->string();
    }
  }
  return {};
}

// The language code's leading letters, lower case.
std::string leadingLetters(std::string_view code) {
  std::string letters;
  for (char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c)))
      break;
    letters.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return letters;
}

const std::string *pattern(const MessageCatalogue::Entry &e, std::string_view language,
                           const MessageArgs &args) {
  if (e.plural.empty())
    return &e.text;
  const MessageArg *count = nullptr;
  for (const MessageArg &a : args)
    if (a.isNumber && (!count || a.name == "n"))
      count = &a;
  if (count) {
    auto it = e.plural.find(MessageFormat::pluralCategory(language, count->number));
    if (it != e.plural.end())
      return &it->second;
  }
  return &e.plural.at("other");
}

} // namespace

const std::vector<std::string> &MessageCatalogue::languages() {
  static const std::vector<std::string> codes{"en", "fr", "es"};
  return codes;
}

std::string MessageCatalogue::load(const std::string &contentDir) {
  State fresh;
  for (const std::string &language : languages()) {
    std::string e =
        readMessages(contentDir + "/messages/" + language + ".json", fresh.messages[language]);
    if (!e.empty())
      return e;
  }
  std::vector<std::string> unknownCodes;
  if (std::string e = readCountries(contentDir + "/countries.json", fresh.countries, unknownCodes);
      !e.empty())
    return e;
  const auto &english = fresh.messages["en"];
  for (const std::string &language : languages()) {
    if (language == "en")
      continue;
    std::string file = "messages/" + language + ".json";
    auto &own = fresh.messages[language];
    // A placeholder the English message does not fill would show as written.
    for (const auto &[id, entry] : own) {
      auto en = english.find(id);
      if (en == english.end())
        continue;
      std::set<std::string> want = placeholderSet(en->second), got = placeholderSet(entry);
      if (got != want)
        return contentDir + "/" + file + ", message \"" + id + "\": placeholders " + joined(got) +
               " where English has " + joined(want);
    }
    // One line each for what is missing and what is left over, however many there are.
    std::vector<std::string> missing, unknown;
    for (const auto &[id, entry] : english)
      if (!own.count(id))
        missing.push_back(id);
    for (auto it = own.begin(); it != own.end();)
      if (!english.count(it->first)) {
        unknown.push_back(it->first);
        it = own.erase(it);
      } else {
        ++it;
      }
    if (!missing.empty())
      Debug::Warn(file + " has no " + someOf(missing) + ": shown in English");
    if (!unknown.empty())
      Debug::Warn(file + " has " + std::to_string(unknown.size()) +
                  " messages that English has not, left out: " + someOf(unknown));
  }
  if (!unknownCodes.empty())
    Debug::Warn(
        "countries.json has " + std::to_string(unknownCodes.size()) +
        " names under no country code (two letters, ISO 3166), left out: " + someOf(unknownCodes));
  // Texts written from the old catalogue are written again.
  fresh.epoch = state().epoch + 1;
  state() = std::move(fresh);
  return {};
}

void MessageCatalogue::choose(std::string_view choice) {
  State &s = state();
  s.choice = isChoice(choice) ? std::string(choice) : "auto";
  s.shownKnown = false;
}

const std::string &MessageCatalogue::choice() { return state().choice; }

bool MessageCatalogue::isChoice(std::string_view choice) {
  if (choice == "auto")
    return true;
  for (const std::string &l : languages())
    if (choice == l)
      return true;
  return false;
}

const std::string &MessageCatalogue::language() {
  State &s = state();
  if (s.shownKnown && s.shownFor == Application::languageSetCount())
    return s.shown;
  std::string code = s.choice == "auto" ? leadingLetters(Application::systemLanguage()) : s.choice;
  const std::string *found = &languages().front();
  for (const std::string &l : languages())
    if (code == l)
      found = &l;
  if (!s.shownKnown || *found != s.shown)
    ++s.epoch;
  s.shown = *found;
  s.shownKnown = true;
  s.shownFor = Application::languageSetCount();
  return s.shown;
}

unsigned MessageCatalogue::languageEpoch() {
  language();
  return state().epoch;
}

std::string MessageCatalogue::text(const Message &m) { return text(m, language()); }

std::string MessageCatalogue::text(const Message &m, std::string_view language) {
  State &s = state();
  std::string lang(language);
  auto own = s.messages.find(lang);
  const Entry *entry = nullptr;
  if (own != s.messages.end())
    if (auto it = own->second.find(m.id); it != own->second.end())
      entry = &it->second;
  if (!entry) {
    const auto &english = s.messages["en"];
    auto it = english.find(m.id);
    if (it == english.end()) {
      // A fault in the game, not in a translation: said once, and the id shows.
      if (s.toldMissing.insert(m.id).second)
        Debug::Warn("no message \"" + m.id + "\" in the catalogue");
      return m.id;
    }
    entry = &it->second;
    lang = "en";
  }
  return MessageFormat::fill(*pattern(*entry, lang, m.args), m.args, lang);
}

std::string MessageCatalogue::country(std::string_view code, const std::string &fallback) {
  return country(code, language(), fallback);
}

std::string MessageCatalogue::country(std::string_view code, std::string_view language,
                                      const std::string &fallback) {
  auto it = state().countries.find(std::string(code));
  if (it == state().countries.end())
    return fallback;
  auto name = it->second.find(std::string(language));
  return name == it->second.end() ? fallback : name->second;
}

const std::map<std::string, MessageCatalogue::Entry> &
MessageCatalogue::entries(std::string_view language) {
  return state().messages[std::string(language)];
}

const std::map<std::string, std::map<std::string, std::string>> &MessageCatalogue::countries() {
  return state().countries;
}

} // namespace plv
