// ScaledPanel: shows or hides its rectangle by scale; the panel stays active either way.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class ScaledPanel : public Behaviour {
public:
  ScaledPanel() {
    expose("ShowPanel", &ScaledPanel::ShowPanel);
    expose("HidePanel", &ScaledPanel::HidePanel);
  }
  void ShowPanel();
  void HidePanel();
};

} // namespace plv
