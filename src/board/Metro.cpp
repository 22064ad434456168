/*
 * Shuffles tiles by repeated random picks. tikrar() draws from the objects tagged "Player", asks
 * each pick to look for a move through Parametres and marks it with Taken; restetthem() later puts
 * colliders and statuses back for the next pass.
 */
#include "board/Metro.hpp"
#include "board/Parametres.hpp"
#include "board/Taken.hpp"
#include "board/spriteHolder.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Random.hpp"

namespace plv {

Metro::Metro() { expose("restetthem", &Metro::restetthem); }

void Metro::tikrar(int reapets) {
  if (SystemManager::over)
    return;
  for (int i = 0; i < reapets; ++i) {
    auto tiles = GameObject::FindGameObjectsWithTag("Player");
    if (tiles.empty())
      continue;
    GameObject *picked =
        tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))];
    auto *box = picked->GetComponent<BoxCollider2D>();
    // The same tile can be drawn twice in a pass; one whose box is already a trigger is not asked
    // to move again.
    if (box && !box->isTrigger) {
      if (auto *holder = picked->GetComponent<spriteHolder>())
        holder->status = 0;
      if (auto *p = picked->GetComponent<Parametres>())
        p->CheckSides();
    }
    picked->AddComponent<Taken>();
  }
  // The name must match the one exposed in the constructor.
  Invoke("restetthem", 0.3f);
}

void Metro::restetthem() {
  for (GameObject *tile : GameObject::FindGameObjectsWithTag("Player")) {
    if (auto *box = tile->GetComponent<BoxCollider2D>())
      box->isTrigger = false;
    if (auto *holder = tile->GetComponent<spriteHolder>())
      holder->status = 1;
    if (auto *mark = tile->GetComponent<Taken>())
      Destroy(mark);
  }
}

} // namespace plv
