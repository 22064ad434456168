// DeviceLanguage: which of the game's text languages the device, or the player, asks for.
#pragma once

#include <string>

namespace plv {

enum class DeviceLanguage { English, French, Spanish, Other };

// Reads a code such as "fr", "FR" or "fr_CA" by its leading letters; anything that is not
// English, French or Spanish is Other.
DeviceLanguage LanguageOf(const std::string &code);
// The player's choice from the settings; when automatic, the device language
// (Application::systemLanguage()).
DeviceLanguage CurrentLanguage();

} // namespace plv
