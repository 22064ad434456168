// MusicHolder: keeps its object alive across scene loads; a later holder steps aside.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class MusicHolder : public Behaviour {
public:
  void Awake() override;
  static void resetShared() { kept = {}; }

private:
  static inline Ref<MusicHolder> kept;
};

} // namespace plv
