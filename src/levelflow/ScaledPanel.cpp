#include "levelflow/ScaledPanel.hpp"
#include "levelflow/GameState.hpp"
#include "levelflow/LevelFlow.hpp"

namespace plv {

void ScaledPanel::ShowPanel() { transform().localScale = {1, 1, 1}; }

void ScaledPanel::HidePanel() { transform().localScale = {0, 0, 0}; }

} // namespace plv
