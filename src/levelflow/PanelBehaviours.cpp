#include "levelflow/PanelBehaviours.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

void PanelClearer::ClearPanels() {
  sm = FindObjectOfType<LevelFlow>();
  GameState::current().phase = LevelPhase::hideall;
  if (LevelFlow *m = sm.get())
    m->SwitchState();
}

void QuizAnnouncement::Start() { sm = FindObjectOfType<LevelFlow>(); }

void QuizAnnouncement::OpenQuiz() {
  if (!sm)
    sm = FindObjectOfType<LevelFlow>();
  if (LevelFlow *m = sm.get())
    m->ShowQuiz();
  Destroy(gameObject());
}

void ScaledPanel::ShowPanel() { transform().localScale = {1, 1, 1}; }
void ScaledPanel::HidePanel() { transform().localScale = {0, 0, 0}; }

void InteractableOnShow::OnEnable() {
  if (Button *b = t.get())
    b->interactable = true;
}

} // namespace plv
