// RevealWithSound: shows its target with a pop-up sound each time its own object is shown.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class RevealWithSound : public Behaviour {
public:
  Ref<GameObject> target;
  void OnEnable() override;
};

} // namespace plv
