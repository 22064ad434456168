// WebBackend: the browser backend: the page's canvas (Canvas 2D), touch, mouse and keys
// through html5.h, Web Audio, screenshots into the in-memory file system.
#pragma once

#include "platform/Backend.hpp"

#include <memory>

namespace plv {

std::unique_ptr<Backend> MakeWebBackend();

} // namespace plv
