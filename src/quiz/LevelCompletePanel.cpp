/*
 * Fills the panel from the shared GameState only when it is enabled, so the results must be stored
 * before it is shown. The third star is lost if the per-tap bar ran out.
 */
#include "quiz/LevelCompletePanel.hpp"
#include "levelflow/LevelFlow.hpp"
#include "platform/Format.hpp"
#include "state/GameState.hpp"

#include <string>

namespace plv {

void LevelCompletePanel::OnEnable() {
  if (Text *t = scoreLabel.get())
    t->text = std::to_string(GameState::current().score);
  if (Text *t = bestScoreLabel.get())
    t->text = std::to_string(GameState::current().bestScore);
  SetShown(thirdStar, !GameState::current().perTapBarRanOut);
  if (Text *t = timeLabel.get())
    t->text = MinutesSeconds(GameState::current().boardSeconds);
  SetShown(newBestSign, GameState::current().newBestTime);
}

} // namespace plv
