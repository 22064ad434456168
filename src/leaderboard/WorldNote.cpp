#include "leaderboard/WorldNote.hpp"
#include "leaderboard/RefusalReasons.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/LocalizedText.hpp"

namespace plv {

void WorldNote::Update() {
  const WorldBoards &w = WorldBoards::current();
  // A verified daily time says whether it went on the day's board or was practice.
  const std::string key = w.verdictKey != "verified" || !w.verdictDaily ? w.verdictKey
                          : w.counted                                   ? "daily.counted"
                                                                        : "daily.practice";
  if (key == shownKey_ && w.rank == shownRank_ && w.refusal == shownRefusal_)
    return;
  shownKey_ = key;
  shownRank_ = w.rank;
  shownRefusal_ = w.refusal;
  Text *t = text.get();
  if (!t)
    return;
  // Nothing to say without a server, or with the boards declined.
  t->gameObject()->SetActive(!shownKey_.empty());
  if (shownKey_.empty())
    return;
  // The server's reason is English and for the trace; the card says it in the player's words.
  if (shownKey_ == "refused") {
    LocalizedText::On(t, tr(RefusalKey(shownRefusal_, "leaderboard.refused")));
    return;
  }
  const std::string id = shownKey_.rfind("daily.", 0) == 0 ? shownKey_ : "leaderboard." + shownKey_;
  LocalizedText::On(t, tr(id, {Arg("rank", w.rank)}));
}

} // namespace plv
