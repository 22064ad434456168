#include "levelflow/PanelBehaviours.hpp"
#include "levelflow/SystemManager.hpp"

namespace plv {

void GOC::resetGo() {
  sm = FindObjectOfType<SystemManager>();
  SystemManager::myState = SystemState::hideall;
  if (SystemManager *m = sm.get())
    m->SwitchState();
}

void mycode::Start() { sm = FindObjectOfType<SystemManager>(); }

void mycode::Doit() {
  if (!sm)
    sm = FindObjectOfType<SystemManager>();
  if (SystemManager *m = sm.get())
    m->ShowQuizz();
  Destroy(gameObject());
}

void PanelController::EnableMe() { transform().localScale = {1, 1, 1}; }
void PanelController::DisableMe() { transform().localScale = {0, 0, 0}; }

void bManagerGoc::OnEnable() {
  if (Button *b = t.get())
    b->interactable = true;
}

} // namespace plv
