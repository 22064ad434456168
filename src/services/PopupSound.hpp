// PopupSound: plays the pop-up sound each time its object is shown.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class PopupSound : public Behaviour {
public:
  void OnEnable() override;
};

} // namespace plv
