#include "platform/TextWrap.hpp"

namespace plv {

namespace {
// The code point at `i` and its length in bytes; a broken sequence is one U+FFFD byte.
char32_t decode(std::string_view s, size_t i, size_t &len) {
  auto b0 = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b0 < 0x80)
    return b0;
  size_t extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
  if (extra == 0 || s.size() - i <= extra)
    return 0xFFFD;
  char32_t cp = b0 & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80)
      return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  len = extra + 1;
  return cp;
}
} // namespace

std::vector<TextWrap::Line> TextWrap::lines(std::string_view text, float maxWidth,
                                            const std::function<float(char32_t)> &advance,
                                            size_t maxLines) {
  std::vector<Line> out;
  Line line;
  // The last space on the current line: where it is, and the line's width before and after.
  size_t space = std::string_view::npos;
  float beforeSpace = 0, afterSpace = 0;
  auto emit = [&](size_t end, float width) {
    out.push_back({line.begin, end, width});
    return out.size() < maxLines;
  };
  for (size_t i = 0; i < text.size();) {
    size_t len;
    char32_t cp = decode(text, i, len);
    if (cp == '\n') {
      if (!emit(i, line.width))
        return out;
      line = {i + 1, i + 1, 0};
      space = std::string_view::npos;
      i += len;
      continue;
    }
    float w = advance(cp);
    if (line.width + w > maxWidth && i > line.begin && cp != ' ') {
      if (space != std::string_view::npos) {
        if (!emit(space, beforeSpace))
          return out;
        line = {space + 1, space + 1, line.width - afterSpace};
      }
      // Still too wide, or no space to break at: break before this character.
      if (line.width + w > maxWidth && i > line.begin) {
        if (!emit(i, line.width))
          return out;
        line = {i, i, 0};
      }
      space = std::string_view::npos;
    }
    if (cp == ' ') {
      space = i;
      beforeSpace = line.width;
      afterSpace = line.width + w;
    }
    line.width += w;
    i += len;
  }
  if (line.begin < text.size() || out.empty() || text.back() == '\n')
    emit(text.size(), line.width);
  return out;
}

} // namespace plv
