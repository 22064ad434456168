/*
 * Asks on a card, sends one deletion at a time and turns the reply into a notice. Ask opens the
 * card only when a server is set; Yes closes it and sends.
 */
#include "home/DeleteTimes.hpp"
#include "home/LeadersTabs.hpp"
#include "leaderboard/RefusalReasons.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"

namespace plv {

namespace {
void tell(const std::string &key) { Notice::Show(MessageCatalogue::text(tr(key))); }
} // namespace

DeleteTimes::DeleteTimes() {
  expose("Ask", &DeleteTimes::Ask);
  expose("Yes", &DeleteTimes::Yes);
  expose("No", &DeleteTimes::No);
}

void DeleteTimes::Ask() {
  if (WorldBoards::current().server.empty()) {
    tell("leaders.no_server");
    return;
  }
  if (GameObject *c = card.get())
    c->SetActive(true);
}

void DeleteTimes::No() {
  if (GameObject *c = card.get())
    c->SetActive(false);
}

void DeleteTimes::Yes() {
  No();
  if (sending_)
    return;
  sending_ = true;
  // The reply comes later, so it reaches this object through a Ref and checks it before clearing
  // the flag.
  Ref<DeleteTimes> self(this);
  WorldBoards::current().deleteTimes([self](const HttpReply &r) {
    if (DeleteTimes *d = self.get())
      d->sending_ = false;
    // Status 0 is treated as offline. The flag is already cleared, so the player can try again
    // after any outcome.
    if (r.status == 0) {
      Trace::event("player delete offline");
      tell("player.delete_offline");
      return;
    }
    std::string reason = WorldBoards::reasonOf(r);
    // A player the server doesn't know has nothing left to erase, so this ends like a success,
    // with its own message.
    if (r.status == 200 || reason == "no such player") {
      Trace::event("player deleted");
      tell(r.status == 200 ? "player.deleted" : "player.nothing_to_delete");
      // The board on show loses the player's times.
      if (LeadersTabs *tabs = FindObjectOfType<LeadersTabs>())
        tabs->Refresh();
      return;
    }
    Trace::event("player delete refused " + reason);
    tell(RefusalKey(reason, "player.delete_refused"));
  });
}

} // namespace plv
