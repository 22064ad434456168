// SdlBackend: the desktop backend (SDL2): window, drawing, input, sound, screenshots.
#pragma once

#include "platform/Backend.hpp"

#include <memory>

namespace plv {

std::unique_ptr<Backend> MakeSdlBackend();

} // namespace plv
