/*
 * Flips the stored join choice and writes the label from the store again, also whenever the switch
 * is enabled.
 */
#include "leaderboard/JoinToggle.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/LocalizedText.hpp"

namespace plv {

void JoinToggle::ToggleJoin() {
  WorldBoards::current().answerJoin(!WorldBoards::choseToJoin());
  showState();
}

void JoinToggle::OnEnable() { showState(); }

void JoinToggle::showState() {
  LocalizedText::On(label.get(),
                    tr(WorldBoards::choseToJoin() ? "player.join_on" : "player.join_off"));
}

} // namespace plv
