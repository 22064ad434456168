// MessageFormat: fills a catalogue message's named placeholders ({time}, {n}) and picks its
// plural form, by the rules of the message's language (en, fr, es; CLDR's plural rules).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plv {

// A named value for a placeholder: text as it is, or a whole number that is written the
// language's way and picks the plural form.
struct MessageArg {
  std::string name;
  std::string text;
  long long number = 0;
  bool isNumber = false;
};
using MessageArgs = std::vector<MessageArg>;

inline MessageArg Arg(std::string name, std::string text) {
  return {std::move(name), std::move(text), 0, false};
}
inline MessageArg Arg(std::string name, long long number) {
  return {std::move(name), {}, number, true};
}
inline MessageArg Arg(std::string name, int number) {
  return Arg(std::move(name), static_cast<long long>(number));
}

class MessageFormat {
public:
  // CLDR plural categories; the game's languages use one, many and other.
  static const char *pluralCategory(std::string_view language, long long n);
  // A whole number with the language's grouping: 12,345 (en), 12 345 (fr, CLDR's narrow no-break
  // space U+202F), 12.345 (es, which leaves four-digit numbers ungrouped).
  static std::string number(std::string_view language, long long n);
  // {name} is replaced by that argument; "{{" and "}}" are braces; a name that no argument
  // has stays as written, so a slip shows rather than vanishes.
  static std::string fill(std::string_view pattern, const MessageArgs &args,
                          std::string_view language);
  // The names of a pattern's placeholders, in order of appearance.
  static std::vector<std::string> placeholders(std::string_view pattern);
  // Empty when every brace of the pattern is a placeholder ({name}: letters, digits, '_') or
  // doubled; else what is wrong, e.g. "a '{' at character 5 is never closed".
  static std::string braceProblem(std::string_view pattern);
};

} // namespace plv
