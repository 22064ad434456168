// Small behaviours that serve the main scene's panels.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class SystemManager;

// Clears the panels (state hideall).
class GOC : public Behaviour {
public:
  GOC() { expose("resetGo", &GOC::resetGo); }
  Ref<SystemManager> sm;
  void resetGo();
};

// On the quiz announcement: opens the quiz when its animation ends, then goes away.
class mycode : public Behaviour {
public:
  mycode() { expose("Doit", &mycode::Doit); }
  Ref<SystemManager> sm;
  void Start() override;
  void Doit();
};

// Shows or hides its rectangle by scale; the panel stays active either way.
class PanelController : public Behaviour {
public:
  PanelController() {
    expose("EnableMe", &PanelController::EnableMe);
    expose("DisableMe", &PanelController::DisableMe);
  }
  void EnableMe();
  void DisableMe();
};

// Makes its button interactable each time its object is shown.
class bManagerGoc : public Behaviour {
public:
  Ref<Button> t;
  void OnEnable() override;
};

} // namespace plv
