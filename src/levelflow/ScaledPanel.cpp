/*
 * Collapses the panel to zero scale and restores scale one, whatever it was before.
 */
#include "levelflow/ScaledPanel.hpp"
#include "levelflow/LevelFlow.hpp"
#include "state/GameState.hpp"

namespace plv {

void ScaledPanel::ShowPanel() { transform().localScale = {1, 1, 1}; }

void ScaledPanel::HidePanel() { transform().localScale = {0, 0, 0}; }

} // namespace plv
