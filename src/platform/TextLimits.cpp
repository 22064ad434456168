#include "platform/TextLimits.hpp"

#include <cstdio>

namespace plv {

namespace {
// Decodes the code point at `i` and moves past it; false on malformed UTF-8.
bool next(std::string_view s, size_t &i, char32_t &cp) {
  auto b0 = static_cast<unsigned char>(s[i]);
  int extra;
  char32_t least;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, least = 0x10000;
  } else {
    return false;
  }
  if (s.size() - i <= static_cast<size_t>(extra))
    return false;
  for (int k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80)
      return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return false;
  i += static_cast<size_t>(extra) + 1;
  return true;
}
} // namespace

size_t TextLimits::length(std::string_view text) {
  size_t n = 0;
  char32_t cp;
  for (size_t i = 0; i < text.size(); ++n)
    if (!next(text, i, cp))
      return std::string_view::npos;
  return n;
}

std::string TextLimits::problem(std::string_view text, size_t maxChars) {
  size_t n = 0;
  char32_t cp;
  for (size_t i = 0; i < text.size(); ++n) {
    size_t at = i;
    if (!next(text, i, cp))
      return "is not valid UTF-8 (byte " + std::to_string(at + 1) + ")";
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return std::string("holds control character ") + code + " (character " +
             std::to_string(n + 1) + ")";
    }
  }
  if (n > maxChars)
    return "is " + std::to_string(n) + " characters long; at most " + std::to_string(maxChars);
  return {};
}

std::string TextLimits::escaped(std::string_view text, size_t maxBytes) {
  std::string out;
  for (char c : text.substr(0, maxBytes)) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

} // namespace plv
