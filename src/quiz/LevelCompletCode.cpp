/*
 * Copies score and maxscore from SystemManager each time the panel is enabled, and shows the third
 * star unless isfailed is set.
 */
#include "quiz/LevelCompletCode.hpp"
#include "levelflow/SystemManager.hpp"

#include <string>

namespace plv {

void LevelCompletCode::OnEnable() {
  if (Text *t = score.get())
    t->text = std::to_string(SystemManager::score);
  if (Text *t = maxscore.get())
    t->text = std::to_string(SystemManager::maxscore);
  SetShown(thirdstar, !SystemManager::isfailed);
}

} // namespace plv
