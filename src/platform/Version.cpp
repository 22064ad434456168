#include "platform/Version.hpp"

// CMake sets it on this file alone, so a new version recompiles one file.
#ifndef PLV_VERSION
#define PLV_VERSION "unknown"
#endif

namespace plv {

const char *GameVersion() { return PLV_VERSION; }

} // namespace plv
