// IntroSpinner: the intro's spinner and its bar; a full bar hands over to the welcome panel.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class IntroSpinner : public Behaviour {
public:
  Ref<Image> bar;
  void Update() override;
};

} // namespace plv
