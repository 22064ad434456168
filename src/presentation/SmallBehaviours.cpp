#include "presentation/SmallBehaviours.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void clickMe::tint(Color c) {
  if (auto *mesh = gameObject()->GetComponent<MeshRenderer>())
    mesh->material.color = c;
  if (auto *view = gameObject()->GetComponent<SpriteRenderer>())
    view->color = c;
}

void clickMe::OnMouseDown() { tint(Color::Red()); }
void clickMe::OnMouseUp() { tint(Color::Black()); }

void deactivate::setmeinactive() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
  gameObject()->SetActive(false);
}

void destroy::DestroyMe() { Destroy(gameObject()); }

void inaactive::setmeInactive() { gameObject()->SetActive(false); }

void setmeinactiver::inactive() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
}

void fixMERotation::Start() {
  if (GameObject *p = gameObject()->parent())
    transform().LookAt(p->transform.position());
}

void whenseeLight::OnEnable() {
  if (GameObject *t = targer.get())
    t->SetActive(true);
  if (auto *audio = FindObjectOfType<AudioManager>())
    audio->popup();
  else
    Debug::Log("No Audio Manager in The Scene");
}

void resetClock::ResetClock() { Time::timeScale = 1; }

} // namespace plv
