// MessageCatalogue: every text the game shows, by message id, in English, French and Spanish,
// read from the content folder (messages/<language>.json), and the countries' names
// (countries.json).
//
//   label->text = MessageCatalogue::text(tr("hints.count", {Arg("n", 3)}));
//
// A message missing from French or Spanish is shown in English, after one warning naming
// it. The shown language is the player's choice, or the device's when the choice is
// automatic; a device language the game does not have reads English.
#pragma once

#include "platform/MessageFormat.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plv {

// A message to show: its id and the values of its placeholders.
struct Message {
  std::string id;
  MessageArgs args;
};
inline Message tr(std::string id, MessageArgs args = {}) {
  return {std::move(id), std::move(args)};
}

class MessageCatalogue {
public:
  static const std::vector<std::string> &languages(); // en, fr, es; English first

  // Reads and checks the folder's catalogue; the error names the file and the place.
  static std::string load(const std::string &contentDir);

  // "auto" (the device's language), "en", "fr" or "es"; anything else reads "auto".
  static void choose(std::string_view choice);
  static const std::string &choice();
  static bool isChoice(std::string_view choice);
  // The language texts are shown in now: en, fr or es. Worked out again after a choice, a
  // --lang code or a load; the device's locale is read then, not watched.
  static const std::string &language();
  // Moves on whenever the shown language (or the catalogue) changes: a text written at one
  // epoch is still right while it stays.
  static unsigned languageEpoch();

  static std::string text(const Message &m);
  static std::string text(const Message &m, std::string_view language);
  // A country's name by its ISO 3166 code; `fallback` when the catalogue has none.
  static std::string country(std::string_view code, const std::string &fallback);
  static std::string country(std::string_view code, std::string_view language,
                             const std::string &fallback);

  // For checks on the catalogue itself.
  struct Entry {
    std::string text;                          // a plain message
    std::map<std::string, std::string> plural; // or its forms by plural category
  };
  static const std::map<std::string, Entry> &entries(std::string_view language);
  static const std::map<std::string, std::map<std::string, std::string>> &countries();
};

} // namespace plv
