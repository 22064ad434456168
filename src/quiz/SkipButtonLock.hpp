// SkipButtonLock: makes its button unusable from the 41st level on.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class SkipButtonLock : public Behaviour {
public:
  SkipButtonLock();
  Ref<Button> button;

  void CheckLevel();

  void OnEnable() override;
};

} // namespace plv
