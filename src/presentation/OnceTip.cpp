/*
 * Decides on being enabled whether the tip was already shown; if not, it stays until its time or a
 * touch ends it. A tip that holds the clock raises tipExplaining in the shared game state, and
 * OnDisable lowers it however the tip leaves.
 */
#include "presentation/OnceTip.hpp"
#include "platform/Input.hpp"
#include "platform/Settings.hpp"
#include "state/GameState.hpp"

namespace plv {

void OnceTip::OnEnable() {
  shownFor_ = 0;
  if (PlayerPrefs::GetInt(key) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  // Stored on showing, not on leaving, so a tip cut short still counts as shown.
  PlayerPrefs::SetInt(key, 1);
  if (holdsClock)
    GameState::current().tipExplaining = true;
}

void OnceTip::Update() {
  shownFor_ += Time::deltaTime();
  bool touched = false;
  for (const PointerEvent &e : Input::frameEvents())
    touched = touched || e.kind == PointerEvent::Kind::Press;
  if ((seconds > 0 && shownFor_ >= seconds) || (holdsClock && touched))
    gameObject()->SetActive(false);
}

void OnceTip::OnDisable() {
  if (holdsClock)
    GameState::current().tipExplaining = false;
}

} // namespace plv
