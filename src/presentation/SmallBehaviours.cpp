/*
 * Holds the bodies of several small, independent behaviours, run by presses, by being enabled or
 * started, or by calls to their exposed names. They share no fields, and a missing parent, target
 * or renderer is skipped.
 */
#include "presentation/SmallBehaviours.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void PressTint::tint(Color c) {
  if (auto *mesh = gameObject()->GetComponent<MeshRenderer>())
    mesh->material.color = c;
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
    view->color = c;
}

void PressTint::OnMouseDown() { tint(Color::Red()); }
// Sets black whatever the colour was before the press.
void PressTint::OnMouseUp() { tint(Color::Black()); }

void ParentAndSelfHider::HideParentAndSelf() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
  // Runs even when there is no parent to hide.
  gameObject()->SetActive(false);
}

void SelfDestroyer::DestroySelf() { Destroy(gameObject()); }

void SelfHider::Hide() { gameObject()->SetActive(false); }

void ParentHider::HideParent() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
}

// Turns only once, so later moves of the parent are not followed.
void FaceParent::Start() {
  if (GameObject *p = gameObject()->parent())
    transform().LookAt(p->transform.position());
}

void RevealWithSound::OnEnable() {
  if (GameObject *t = target.get())
    t->SetActive(true);
  // The sound does not depend on the target: it plays even when none is set.
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->popup();
  else
    Debug::Log("No Audio Manager in The Scene");
}

// The scale is global, so this reaches everything that runs on scaled time.
void ClockReset::ResetClock() { Time::timeScale = 1; }

} // namespace plv
