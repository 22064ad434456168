#include "platform/sdl/SdlBackend.hpp"

namespace plv {

std::unique_ptr<Backend> MakeSdlBackend() { return nullptr; }

} // namespace plv
