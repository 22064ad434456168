/*
 * Normalises a display name and refuses it when it is malformed, badly sized or on one of two word
 * lists. CheckDisplayName cleans the name into its output, then folds a copy for the lists, so the
 * player keeps their own case and punctuation.
 */
#include "leaderboard/DisplayName.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace plv {

namespace {
// Matched against the name in lower case with its spaces, '-', '_' and '.' taken out, so
// "A d-m_i.n" is "admin" too.
constexpr std::array kRefused = {"admin",    "administrator", "moderator", "mod",    "plovrantis",
                                 "official", "staff",         "support",   "system", "root",
                                 "server",   "nazi",          "hitler",    "fuck",   "shit",
                                 "cunt",     "nigger",        "faggot",    "whore",  "rape"};
// Found inside longer names too. The words left out here are refused only as the whole name: "mod"
// is refused, "modern" passes.
constexpr std::array kRefusedAnywhere = {"admin",  "moderator", "plovrantis", "official", "nazi",
                                         "hitler", "fuck",      "nigger",     "faggot",   "cunt"};
} // namespace

bool DisplayNameCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // ASCII only, whatever the locale says of higher bytes, so that the length in bytes is the
  // length in characters.
  return (u < 0x80 && std::isalnum(u)) || c == '-' || c == '_' || c == '.';
}

// A refusal can leave `out` holding part of the name: use it only when the returned text is empty.
std::string CheckDisplayName(const std::string &given, std::string &out) {
  out.clear();
  for (char c : given) {
    if (c == ' ' || c == '\t') {
      // Leading blanks find `out` empty and add nothing, and a run adds one space, so at most one
      // is left to trim at the end.
      if (!out.empty() && out.back() != ' ')
        out += ' ';
      continue;
    }
    if (!DisplayNameCharacter(c))
      return "a name holds only letters, digits, spaces, '-', '_' and '.'";
    out += c;
  }
  if (!out.empty() && out.back() == ' ')
    out.pop_back();
  if (out.size() < 3 || out.size() > kLongestDisplayName)
    return "a name is 3 to 20 characters long";
  std::string folded;
  for (char c : out)
    if (std::isalnum(static_cast<unsigned char>(c)))
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Digits standing in for letters: 4dm1n, n4z1.
  std::string plain = folded;
  std::replace(plain.begin(), plain.end(), '0', 'o');
  std::replace(plain.begin(), plain.end(), '1', 'i');
  std::replace(plain.begin(), plain.end(), '3', 'e');
  std::replace(plain.begin(), plain.end(), '4', 'a');
  std::replace(plain.begin(), plain.end(), '5', 's');
  for (const char *word : kRefused)
    if (folded == word || plain == word)
      return "that name is taken by the game or not allowed";
  for (const char *word : kRefusedAnywhere)
    if (folded.find(word) != std::string::npos || plain.find(word) != std::string::npos)
      return "that name is taken by the game or not allowed";
  return {};
}

} // namespace plv
