// PanelClearer: hides every panel of the main scene (the hideall phase).
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class LevelFlow;

class PanelClearer : public Behaviour {
public:
  PanelClearer() { expose("ClearPanels", &PanelClearer::ClearPanels); }
  Ref<LevelFlow> flow;
  void ClearPanels();
};

} // namespace plv
