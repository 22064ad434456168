// ParentHider: hides its parent (bound to buttons).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class ParentHider : public Behaviour {
public:
  ParentHider() { expose("HideParent", &ParentHider::HideParent); }
  void HideParent();
};

} // namespace plv
