#include "levelflow/QuizAnnouncement.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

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
