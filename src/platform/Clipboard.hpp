// Clipboard: where a backend that has one lets the game put text.
#pragma once

#include <functional>
#include <string>

namespace plv {

struct Clipboard {
  // Installed by a backend with a clipboard (or the browser's share sheet); null otherwise.
  static inline std::function<void(const std::string &)> write;
};

} // namespace plv
