// ConsentPanel: asks once whether adverts may be personalised. The answer goes to the settings
// store ("_gdpr" "0" yes, "1" no; "seen" 1); an answered panel removes itself unseen. When the
// panel goes away, for whatever reason, it starts the advertising manager.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class ConsentPanel : public Behaviour {
public:
  ConsentPanel();

  int seen = 0;
  std::string privacyUrl; // the privacy policy's web address

  void Yes();
  void No();
  void LearnMore();

private:
  void Awake() override;
  void OnDestroy() override;
  void answer(const char *consent);
};

} // namespace plv
