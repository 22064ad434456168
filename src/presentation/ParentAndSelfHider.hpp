// ParentAndSelfHider: hides its parent, then itself (bound to buttons and animation events).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class ParentAndSelfHider : public Behaviour {
public:
  ParentAndSelfHider() { expose("HideParentAndSelf", &ParentAndSelfHider::HideParentAndSelf); }
  void HideParentAndSelf();
};

} // namespace plv
