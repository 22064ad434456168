// Clipboard: where a backend that has one lets the game put text.
#pragma once

#include <functional>
#include <string>

namespace plv {

struct Clipboard {
  // Installed by a backend with a clipboard (or the browser's share sheet); null otherwise.
  static inline std::function<void(const std::string &)> write;
  // The backend tells the player itself how a share went (a browser knows only later whether
  // it was shared, copied or downloaded): no notice of a saved file then.
  static inline bool tellsShares = false;
};

} // namespace plv
