/*
 * Maps a language code to one of the game's languages, taking the player's choice or, when that is
 * auto, the system language.
 */
#include "quiz/DeviceLanguage.hpp"
#include "platform/Application.hpp"
#include "platform/MessageCatalogue.hpp"

#include <cctype>

namespace plv {

DeviceLanguage LanguageOf(const std::string &code) {
  std::string letters;
  for (char c : code) {
    // Stops at the first non-letter, so fr_CA reads as fr, while eng stays whole and becomes
    // Other. The cast matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c)))
      break;
    letters.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (letters == "en")
    return DeviceLanguage::English;
  if (letters == "fr")
    return DeviceLanguage::French;
  if (letters == "es")
    return DeviceLanguage::Spanish;
  return DeviceLanguage::Other;
}

DeviceLanguage CurrentLanguage() {
  const std::string &choice = MessageCatalogue::choice();
  return LanguageOf(choice == "auto" ? Application::systemLanguage() : choice);
}

} // namespace plv
