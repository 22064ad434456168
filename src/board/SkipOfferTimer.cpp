#include "board/SkipOfferTimer.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

#include <cmath>

namespace plv {

void SkipOfferTimer::OnEnable() {
  timer = 0;
  if (Button *n = skipButton.get())
    n->gameObject()->SetActive(false);
}

void SkipOfferTimer::Update() {
  auto *own = gameObject()->GetComponent<Slider>();
  if (timer <= 9) {
    timer += Time::deltaTime();
    if (own)
      own->setValue(std::trunc(timer));
  }
  if (own && own->value() == 8) {
    if (Button *n = skipButton.get())
      n->gameObject()->SetActive(true);
    if (auto *audio = FindObjectOfType<AudioManager>())
      audio->popup();
    else
      Debug::Log("No Audio Manager in The Scene");
    gameObject()->SetActive(false);
  }
}

} // namespace plv
