#include "quiz/LevelCompletePanel.hpp"
#include "levelflow/LevelFlow.hpp"

#include <string>

namespace plv {

void LevelCompletePanel::OnEnable() {
  if (Text *t = score.get())
    t->text = std::to_string(LevelFlow::score);
  if (Text *t = maxscore.get())
    t->text = std::to_string(LevelFlow::maxscore);
  SetShown(thirdstar, !LevelFlow::isfailed);
}

} // namespace plv
