// MovedMark: a mark, nothing more; its presence on a tile says it moved in this pass.
#pragma once

#include "platform/Behaviour.hpp"

namespace plv {

class MovedMark : public Behaviour {};

} // namespace plv
