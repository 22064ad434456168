#include "quiz/LevelCompletePanel.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

#include <string>

namespace plv {

void LevelCompletePanel::OnEnable() {
  if (Text *t = score.get())
    t->text = std::to_string(GameState::current().score);
  if (Text *t = maxscore.get())
    t->text = std::to_string(GameState::current().bestScore);
  SetShown(thirdstar, !GameState::current().perTapBarRanOut);
}

} // namespace plv
