// ConsentToggle: the settings panel's "Personalised ads" switch. Withdrawing consent is one
// press, as giving it was: the answer is stored at once ("_gdpr", "seen") and every advert
// requested after it carries it.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

namespace plv {

class ConsentToggle : public Behaviour {
public:
  ConsentToggle() { expose("ToggleConsent", &ConsentToggle::ToggleConsent); }
  Ref<Text> label;
  void ToggleConsent();
  void OnEnable() override;
  void Update() override;

private:
  void showState();
  int shown_ = -1; // the answer the label shows: -1 none yet, 0 no, 1 yes
};

} // namespace plv
