// DeviceLanguage: which of the game's text languages the device asks for.
#pragma once

#include <string>

namespace plv {

enum class DeviceLanguage { English, French, Spanish, Other };

// Reads a code such as "fr", "FR" or "fr_CA" by its leading letters; anything that is not
// English, French or Spanish is Other.
DeviceLanguage LanguageOf(const std::string &code);
// The device language, from Application::systemLanguage().
DeviceLanguage CurrentLanguage();

} // namespace plv
