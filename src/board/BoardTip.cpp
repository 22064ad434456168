#include "board/BoardTip.hpp"
#include "board/NumberTile.hpp"
#include "platform/Settings.hpp"
#include "platform/World.hpp"
#include "state/GameState.hpp"

#include <string>

namespace plv {

void BoardTip::show(bool shown) {
  GameState::current().tipExplaining = shown;
  for (const Ref<GameObject> &o : {hand, line})
    if (GameObject *g = o.get(); g && g->activeSelf() != shown)
      g->SetActive(shown);
}

void BoardTip::Update() {
  if (done_ || PlayerPrefs::GetInt("tip_board") == 1) {
    done_ = true;
    show(false);
    return;
  }
  const GameState &game = GameState::current();
  // The tile through the list of tiles: every frame of a first board asks, and a search by
  // name would go through every object of the world each time.
  GameObject *tile = nullptr;
  if (!game.levelLost) {
    int wanted = due_ < 0 ? game.nextNumber : due_;
    World::get().eachOfType<NumberTile>([&](NumberTile *t) {
      if (!tile && t->number == wanted)
        tile = t->gameObject();
    });
  }
  if (!tile) {
    // No board (or it was lost before the first tap): the next board tries again.
    due_ = -1;
    show(false);
    return;
  }
  if (due_ < 0)
    due_ = game.nextNumber;
  if (game.nextNumber > due_) {
    PlayerPrefs::SetInt("tip_board", 1);
    done_ = true;
    show(false);
    return;
  }
  show(true);
  if (GameObject *h = hand.get()) {
    // The fingertip (0.45 of the hand above its centre) a little under the number.
    Vec3 at = tile->transform.position();
    float size = h->transform.localScale.y;
    h->transform.setPosition({at.x + 0.15f * size, at.y - 0.8f * size, at.z});
  }
}

} // namespace plv
