/*
 * Chooses one line from the current GameState each time the card is enabled: a wrong tap outranks
 * a countdown that ran out, and with neither the general hint shows.
 */
#include "quiz/LossReason.hpp"
#include "platform/LocalizedText.hpp"
#include "state/GameState.hpp"

namespace plv {

void LossReason::OnEnable() {
  const GameState &game = GameState::current();
  if (game.wrongTileTapped > 0)
    LocalizedText::On(line.get(), tr("gameover.wrong_tap", {Arg("tapped", game.wrongTileTapped),
                                                            Arg("due", game.dueAtWrongTap)}));
  else if (game.countdownRanOut)
    LocalizedText::On(line.get(), tr("gameover.time_up"));
  else
    LocalizedText::On(line.get(), tr("gameover.hint"));
}

} // namespace plv
