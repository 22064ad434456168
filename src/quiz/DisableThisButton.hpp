// DisableThisButton: makes its button unusable from the 41st level on.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class DisableThisButton : public Behaviour {
public:
  DisableThisButton();
  Ref<Button> b;

  void CheckLevel();

  void OnEnable() override;
};

} // namespace plv
