// Small behaviours that serve the main scene's panels.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class LevelFlow;

// Clears the panels (state hideall).
class PanelClearer : public Behaviour {
public:
  PanelClearer() { expose("ClearPanels", &PanelClearer::ClearPanels); }
  Ref<LevelFlow> flow;
  void ClearPanels();
};

// On the quiz announcement: opens the quiz when its animation ends, then goes away.
class QuizAnnouncement : public Behaviour {
public:
  QuizAnnouncement() { expose("OpenQuiz", &QuizAnnouncement::OpenQuiz); }
  Ref<LevelFlow> flow;
  void Start() override;
  void OpenQuiz();
};

// Shows or hides its rectangle by scale; the panel stays active either way.
class ScaledPanel : public Behaviour {
public:
  ScaledPanel() {
    expose("ShowPanel", &ScaledPanel::ShowPanel);
    expose("HidePanel", &ScaledPanel::HidePanel);
  }
  void ShowPanel();
  void HidePanel();
};

// Makes its button interactable each time its object is shown.
class InteractableOnShow : public Behaviour {
public:
  Ref<Button> button;
  void OnEnable() override;
};

} // namespace plv
