// DisplayName: the names players show on the boards. Normalised (spaces trimmed and single),
// 3 to 20 characters of letters, digits, spaces, '-', '_' and '.', and none of the names
// that pass for the game's own staff or that abuse (the list is in the README).
#pragma once

#include <cstddef>
#include <string>

namespace plv {

constexpr size_t kLongestDisplayName = 20;

// A character a name may hold besides spaces: an ASCII letter or digit, '-', '_' or '.'.
bool DisplayNameCharacter(char c);

// Empty on success with `out` the normalised name; else why the name is refused.
std::string CheckDisplayName(const std::string &given, std::string &out);

} // namespace plv
