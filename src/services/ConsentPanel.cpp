/*
 * Shows the consent question until it has been answered, and starts the adverts from OnDestroy(),
 * which also runs when Awake() removes an already answered panel.
 */
#include "services/ConsentPanel.hpp"
#include "services/AdvertManager.hpp"
#include "services/OutsideLinks.hpp"
#include "state/GameState.hpp"

namespace plv {

ConsentPanel::ConsentPanel() {
  expose("Yes", &ConsentPanel::Yes);
  expose("No", &ConsentPanel::No);
  expose("LearnMore", &ConsentPanel::LearnMore);
}

void ConsentPanel::Awake() {
  seen = PlayerPrefs::GetInt("seen");
  if (seen == 1)
    Destroy(gameObject());
}

void ConsentPanel::OnDestroy() {
  if (auto *ads = FindObjectOfType<AdvertManager>())
    ads->StartAdverts();
}

void ConsentPanel::Yes() { answer("0"); }
void ConsentPanel::No() { answer("1"); }

// The answer is stored before Destroy(), because OnDestroy() starts adverts whose requests read
// "_gdpr".
void ConsentPanel::answer(const char *consent) {
  GameState::current().consent = consent;
  PlayerPrefs::SetString("_gdpr", consent);
  PlayerPrefs::SetInt("seen", 1);
  Destroy(gameObject());
}

void ConsentPanel::LearnMore() { OutsideLinks::open(privacyUrl); }

} // namespace plv
