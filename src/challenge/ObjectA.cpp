/*
 * Turns a numbered tile over at random moments and checks its tap against ChallengeManager's
 * shared guider. The right tile raises guider, and the one that brings it to WinSituation ends the
 * attempt with the win panel; a wrong one points out the due tile and brings the game-over panel a
 * moment later. Both endings set stop, which halts the clock, before they call the manager.
 */
#include "challenge/ObjectA.hpp"
#include "challenge/ChallengeManager.hpp"
#include "services/AudioManager.hpp"

#include <cmath>

namespace plv {

ObjectA::ObjectA() {
  expose("setHelpActive", &ObjectA::setHelpActive);
  expose("MakeitNormal", &ObjectA::MakeitNormal);
  expose("Gameover", &ObjectA::Gameover);
}

void ObjectA::Start() { StartCoroutine("flip", flip()); }

Task ObjectA::flip() {
  co_await seconds(Random::Range(0.9f, 3.5f));
  // Checked after the wait, so a tile tapped or hinted meanwhile is not turned again.
  if (Go) {
    Vec3 &s = transform().localScale;
    s.x = -s.x;
    StartCoroutine("flip", flip());
  } else {
    StopCoroutine("flip");
  }
}

void ObjectA::setHelpActive() {
  if (GameObject *h = helper.get())
    h->SetActive(true);
}

void ObjectA::MakeitNormal() {
  Go = false;
  Vec3 &s = transform().localScale;
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void ObjectA::OnMouseUpAsButton() { CheckCorrectness(); }

std::vector<GameObject *> ObjectA::tiles() { return GameObject::FindGameObjectsWithTag("btn"); }

void ObjectA::CheckCorrectness() {
  // A tile takes one tap, and none while more than one finger is down.
  if (Lock || Input::touchCount() > 1)
    return;
  if (AudioManager *audio = FindObjectOfType<AudioManager>())
    audio->Click();
  else
    Debug::Log("Error 107");
  MakeitNormal();
  auto *view = gameObject()->GetComponent<SpriteRenderer>();

  if (gameObject()->name == std::to_string(ChallengeManager::guider)) {
    if (boom)
      Instantiate(boom, transform().position(), Quat::Identity());
    if (view) {
      view->sprite = wins;
      view->flipX = true;
    }
    ChallengeManager::guider += 1;
    if (ChallengeManager::guider == ChallengeManager::WinSituation) {
      ChallengeManager::stop = true;
      std::vector<GameObject *> all = tiles();
      if (auto *board = FindObjectOfType<ChallengeManager>()) {
        board->ShowWin();
        // Copies the clock's text after stop was set, so the copy is the final reading.
        board->UpdateBoard();
      }
      for (GameObject *t : all)
        Destroy(t);
    }
    if (GameObject *h = helper.get(); h && h->activeSelf())
      h->SetActive(false);
    Debug::Log("win ++");
  } else {
    if (view)
      view->sprite = loose;
    if (GameObject *due = GameObject::Find(std::to_string(ChallengeManager::guider))) {
      if (auto *tile = due->GetComponent<ObjectA>())
        tile->setHelpActive();
      if (GameObject *mark = due->child("H")) {
        // The animator is switched off so that it cannot change the green set below.
        if (auto *anim = mark->GetComponent<Animator>())
          anim->enabled = false;
        if (auto *markView = mark->GetComponent<SpriteRenderer>())
          markView->color = {0, 1, 0, 1};
      }
    }
    Invoke("Gameover", 0.3f);
  }
  Lock = true;
}

void ObjectA::Gameover() {
  ChallengeManager::stop = true;
  std::vector<GameObject *> all = tiles();
  if (auto *board = FindObjectOfType<ChallengeManager>())
    board->ShowGameOver();
  for (GameObject *t : all)
    Destroy(t);
}

} // namespace plv
