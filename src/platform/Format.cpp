#include "platform/Format.hpp"

#include <cmath>
#include <cstdio>

namespace plv {

std::string Format00(double value) {
  double r = std::round(value); // halves away from zero
  if (r == 0)
    return "00";
  char buf[32];
  long long n = static_cast<long long>(r);
  std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
  return buf;
}

std::string FormatComposite(std::string_view pattern, std::string_view a, std::string_view b) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
      out.append(pattern[i + 1] == '0' ? a : b);
      i += 2;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

std::string MinutesSeconds(double seconds) {
  long long whole = std::llround(seconds);
  return FormatComposite("{0}:{1}", Format00(static_cast<double>(whole / 60)),
                         Format00(static_cast<double>(whole % 60)));
}

} // namespace plv
