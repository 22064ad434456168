#include "services/ConsentToggle.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/Settings.hpp"
#include "state/GameState.hpp"

namespace plv {

namespace {
// Only a stored "0" is a yes; no answer yet reads as no, as the advert requests read it.
bool consented() { return PlayerPrefs::GetString("_gdpr") == "0"; }
} // namespace

void ConsentToggle::ToggleConsent() {
  std::string answer = consented() ? "1" : "0";
  GameState::current().consent = answer;
  PlayerPrefs::SetString("_gdpr", answer);
  PlayerPrefs::SetInt("seen", 1);
  showState();
}

void ConsentToggle::OnEnable() { showState(); }
void ConsentToggle::Update() { showState(); }

void ConsentToggle::showState() {
  bool yes = consented();
  if (shown_ == (yes ? 1 : 0))
    return;
  shown_ = yes ? 1 : 0;
  LocalizedText::On(label.get(), tr(yes ? "settings.consent_yes" : "settings.consent_no"));
}

} // namespace plv
