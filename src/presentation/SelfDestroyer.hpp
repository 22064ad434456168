// SelfDestroyer: destroys its own object (the end of a one-shot animation).
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SelfDestroyer : public Behaviour {
public:
  SelfDestroyer() { expose("DestroySelf", &SelfDestroyer::DestroySelf); }
  void DestroySelf();
};

} // namespace plv
