#include "presentation/OnceTip.hpp"
#include "platform/Settings.hpp"

namespace plv {

void OnceTip::OnEnable() {
  shownFor_ = 0;
  if (PlayerPrefs::GetInt(key) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  PlayerPrefs::SetInt(key, 1);
}

void OnceTip::Update() {
  shownFor_ += Time::deltaTime();
  if (seconds > 0 && shownFor_ >= seconds)
    gameObject()->SetActive(false);
}

} // namespace plv
