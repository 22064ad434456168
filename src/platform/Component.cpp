#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace plv {

Transform &Component::transform() const { return owner_->transform; }

} // namespace plv
