// SelfHider: hides its own object (bound to buttons and animation events).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SelfHider : public Behaviour {
public:
  SelfHider() { expose("Hide", &SelfHider::Hide); }
  void Hide();
};

} // namespace plv
