/*
 * Shows the card at start only while mustAsk() holds; either button stores an answer through
 * answerJoin() and then hides the card, so a later start does not ask again.
 */
#include "leaderboard/JoinQuestion.hpp"
#include "leaderboard/WorldBoards.hpp"

namespace plv {

JoinQuestion::JoinQuestion() {
  expose("Yes", &JoinQuestion::Yes);
  expose("No", &JoinQuestion::No);
}

void JoinQuestion::Start() {
  if (GameObject *c = card.get())
    c->SetActive(WorldBoards::current().mustAsk());
}

void JoinQuestion::Yes() {
  WorldBoards::current().answerJoin(true);
  if (GameObject *c = card.get())
    c->SetActive(false);
}

void JoinQuestion::No() {
  WorldBoards::current().answerJoin(false);
  if (GameObject *c = card.get())
    c->SetActive(false);
}

} // namespace plv
