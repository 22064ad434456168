// Version: the game's version, set once by project(... VERSION) in CMakeLists.txt.
#pragma once

namespace plv {

// "major.minor.patch", as --version prints it and the package carries it.
const char *GameVersion();

} // namespace plv
