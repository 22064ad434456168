// JoinToggle: the settings' "Join the world boards" switch, off until chosen. It and the
// challenge's join question set the same stored value; off, nothing more is sent.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class JoinToggle : public Behaviour {
public:
  JoinToggle() { expose("ToggleJoin", &JoinToggle::ToggleJoin); }

  Ref<Text> label;

  void ToggleJoin();
  void OnEnable() override;

private:
  void showState();
};

} // namespace plv
