#include "levelflow/QuizAnnouncement.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

namespace plv {

void QuizAnnouncement::Start() { flow = FindObjectOfType<LevelFlow>(); }

void QuizAnnouncement::OpenQuiz() {
  if (!flow)
    flow = FindObjectOfType<LevelFlow>();
  if (LevelFlow *m = flow.get())
    m->ShowQuiz();
  Destroy(gameObject());
}

} // namespace plv
