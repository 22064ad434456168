// QuizAnnouncement: on the quiz announcement: opens the quiz when its animation ends, then goes
// away.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class LevelFlow;

class QuizAnnouncement : public Behaviour {
public:
  QuizAnnouncement() { expose("OpenQuiz", &QuizAnnouncement::OpenQuiz); }
  Ref<LevelFlow> flow;
  void Start() override;
  void OpenQuiz();
};

} // namespace plv
