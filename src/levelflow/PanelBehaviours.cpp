#include "levelflow/PanelBehaviours.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

void PanelClearer::ClearPanels() {
  flow = FindObjectOfType<LevelFlow>();
  GameState::current().phase = LevelPhase::hideall;
  if (LevelFlow *m = flow.get())
    m->SwitchState();
}

void QuizAnnouncement::Start() { flow = FindObjectOfType<LevelFlow>(); }

void QuizAnnouncement::OpenQuiz() {
  if (!flow)
    flow = FindObjectOfType<LevelFlow>();
  if (LevelFlow *m = flow.get())
    m->ShowQuiz();
  Destroy(gameObject());
}

void ScaledPanel::ShowPanel() { transform().localScale = {1, 1, 1}; }
void ScaledPanel::HidePanel() { transform().localScale = {0, 0, 0}; }

void InteractableOnShow::OnEnable() {
  if (Button *b = button.get())
    b->interactable = true;
}

} // namespace plv
