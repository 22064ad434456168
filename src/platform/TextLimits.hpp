// TextLimits: what a text read from the content may hold before the game shows it.
//
// Valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), no control
// characters (C0, DEL, C1), and at most so many characters (code points).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plv {

struct TextLimits {
  // Empty when `text` passes; else why not, e.g. "holds control character U+0000".
  static std::string problem(std::string_view text, size_t maxChars);
  // Code points in `text`, or npos when it is not valid UTF-8.
  static size_t length(std::string_view text);
  // The first `maxBytes` of `text` with every byte that is not printable ASCII as \xNN, so a
  // message quoting outside bytes never carries broken text or terminal controls.
  static std::string escaped(std::string_view text, size_t maxBytes = 200);
};

} // namespace plv
