#include "platform/MessageFormat.hpp"

namespace plv {

const char *MessageFormat::pluralCategory(std::string_view language, long long n) {
  long long i = n < 0 ? -n : n;
  if (language == "fr") {
    if (i == 0 || i == 1)
      return "one";
    return i % 1000000 == 0 ? "many" : "other";
  }
  if (language == "es") {
    if (i == 1)
      return "one";
    return i != 0 && i % 1000000 == 0 ? "many" : "other";
  }
  return i == 1 ? "one" : "other";
}

std::string MessageFormat::number(std::string_view language, long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  const char *group = language == "fr" ? "\u202f" : language == "es" ? "." : ",";
  // Spanish groups only from five digits on.
  size_t minimum = language == "es" ? 5 : 4;
  std::string out;
  if (digits.size() >= minimum) {
    size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, lead);
    for (size_t k = lead; k < digits.size(); k += 3)
      out += group + digits.substr(k, 3);
  } else {
    out = digits;
  }
  return n < 0 ? "-" + out : out;
}

std::string MessageFormat::fill(std::string_view pattern, const MessageArgs &args,
                                std::string_view language) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t close = c == '{' ? pattern.find('}', i + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out.push_back(c);
      continue;
    }
    std::string_view name = pattern.substr(i + 1, close - i - 1);
    const MessageArg *found = nullptr;
    for (const MessageArg &a : args)
      if (a.name == name)
        found = &a;
    if (!found) {
      out.push_back(c);
      continue;
    }
    out += found->isNumber ? number(language, found->number) : found->text;
    i = close;
  }
  return out;
}

std::vector<std::string> MessageFormat::placeholders(std::string_view pattern) {
  std::vector<std::string> names;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
        pattern[i + 1] == pattern[i]) {
      ++i;
      continue;
    }
    if (pattern[i] != '{')
      continue;
    size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos)
      break;
    names.emplace_back(pattern.substr(i + 1, close - i - 1));
    i = close;
  }
  return names;
}

std::string MessageFormat::braceProblem(std::string_view pattern) {
  auto nameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '{' && c != '}')
      continue;
    // Said only when wrong: every message in every language passes here at start.
    auto at = [&] { return " at character " + std::to_string(i + 1); };
    if (i + 1 < pattern.size() && pattern[i + 1] == c) {
      ++i;
      continue;
    }
    if (c == '}')
      return "a '}'" + at() + " closes nothing (write \"}}\" for a brace)";
    size_t end = i + 1;
    while (end < pattern.size() && nameChar(pattern[end]))
      ++end;
    if (end == pattern.size() || pattern[end] != '}' || end == i + 1)
      return "a '{'" + at() + " opens no placeholder (write \"{{\" for a brace)";
    i = end;
  }
  return {};
}

} // namespace plv
