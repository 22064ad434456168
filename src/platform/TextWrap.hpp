// TextWrap: breaks a text into lines no wider than a width, in one pass over the text.
//
// Lines break at '\n', else at the last space that keeps the line within the width (the
// space itself is dropped), else before the character that would overflow it. Each
// character is measured once, so the cost grows with the length of the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace plv {

struct TextWrap {
  struct Line {
    size_t begin = 0, end = 0; // bytes of the text
    float width = 0;           // sum of the advances
  };
  // `advance`: the width of one character. At most `maxLines` lines come back; the rest of
  // the text is left out. Bytes that are not UTF-8 count as one character each.
  static std::vector<Line> lines(std::string_view text, float maxWidth,
                                 const std::function<float(char32_t)> &advance, size_t maxLines);
};

} // namespace plv
