// InteractableOnShow: makes its button interactable each time its object is shown.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class InteractableOnShow : public Behaviour {
public:
  Ref<Button> button;
  void OnEnable() override;
};

} // namespace plv
