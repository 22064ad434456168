/*
 * Flips a numbered tile left to right at random intervals and decides whether a tap on it was
 * right. The number due and the number that ends the attempt live in GameState, so all tiles judge
 * against the same state. A correct tap raises the due number and, at the last one, has
 * ChallengeBoard show the win; a wrong tap marks the due tile and schedules LoseAttempt. Either
 * ending destroys the objects tagged btn.
 */
#include "challenge/ChallengeTile.hpp"
#include "challenge/ChallengeBoard.hpp"
#include "services/AudioManager.hpp"
#include "services/Comfort.hpp"
#include "state/GameState.hpp"

#include <cmath>
#include <cstdlib>

namespace plv {

ChallengeTile::ChallengeTile() {
  expose("showHint", &ChallengeTile::showHint);
  expose("stopMirroring", &ChallengeTile::stopMirroring);
  expose("LoseAttempt", &ChallengeTile::LoseAttempt);
}

void ChallengeTile::Start() { StartCoroutine("flip", flip()); }

// Each run waits once, flips once and starts the next run, so a cleared mirroring flag takes
// effect when the current wait ends.
Task ChallengeTile::flip() {
  co_await seconds(Random::Range(0.9f, 3.5f));
  if (mirroring) {
    Vec3 &s = transform().localScale;
    s.x = -s.x;
    StartCoroutine("flip", flip());
  } else {
    StopCoroutine("flip");
  }
}

void ChallengeTile::showHint() {
  if (GameObject *h = hintMark.get())
    h->SetActive(true);
}

void ChallengeTile::stopMirroring() {
  mirroring = false;
  Vec3 &s = transform().localScale;
  // A flip leaves x negative; absolute values bring the tile back to its readable side without
  // changing its size.
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void ChallengeTile::OnMouseUpAsButton() { judgeTap(); }

std::vector<GameObject *> ChallengeTile::tiles() {
  return GameObject::FindGameObjectsWithTag("btn");
}

void ChallengeTile::judgeTap() {
  if (tapped || Input::touchCount() > 1)
    return;
  if (AudioManager *audio = FindObjectOfType<AudioManager>())
    audio->PlayClick();
  else
    Debug::Log("Error 107");
  stopMirroring();
  auto *view = gameObject()->GetComponent<SpriteRenderer>();

  if (gameObject()->name == std::to_string(GameState::current().challengeNextNumber)) {
    if (tapBurst)
      Instantiate(tapBurst, transform().position(), Quat::Identity());
    if (view) {
      view->sprite = rightFace;
      view->flipX = true;
    }
    GameState::current().challengeNextNumber += 1;
    // The number was raised just before, so the win number is one past the last tile's: for tiles
    // 5 to 20 it is 21.
    if (GameState::current().challengeNextNumber == GameState::current().challengeWinNumber) {
      GameState::current().challengeStopped = true;
      std::vector<GameObject *> all = tiles();
      if (auto *board = FindObjectOfType<ChallengeBoard>()) {
        board->ShowWin();
        board->UpdateBoard();
      }
      for (GameObject *t : all)
        Destroy(t);
    }
    if (GameObject *h = hintMark.get(); h && h->activeSelf())
      h->SetActive(false);
    Debug::Log("win ++");
  } else {
    Comfort::wrongTapBuzz();
    if (view)
      view->sprite = wrongFace;
    // The due number was not raised, so it still names the tile that should have been tapped.
    if (GameObject *due =
            GameObject::Find(std::to_string(GameState::current().challengeNextNumber))) {
      if (auto *tile = due->GetComponent<ChallengeTile>())
        tile->showHint();
      if (GameObject *mark = due->child("H")) {
        if (auto *anim = mark->GetComponent<Animator>())
          anim->enabled = false;
        if (auto *markView = mark->GetComponent<SpriteRenderer>())
          markView->color = {0, 1, 0, 1};
      }
    }
    if (auto *board = FindObjectOfType<ChallengeBoard>())
      board->NoteWrongTap(std::atoi(gameObject()->name.c_str()),
                          GameState::current().challengeNextNumber);
    Invoke("LoseAttempt", 0.3f);
  }
  tapped = true;
}

void ChallengeTile::LoseAttempt() {
  GameState::current().challengeStopped = true;
  std::vector<GameObject *> all = tiles();
  if (auto *board = FindObjectOfType<ChallengeBoard>())
    board->ShowGameOver();
  for (GameObject *t : all)
    Destroy(t);
}

} // namespace plv
