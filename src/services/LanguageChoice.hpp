// LanguageChoice: the settings' language button. Each press moves on to the next choice
// (automatic, English, Français, Español), which every text on screen follows at once and
// the store keeps under "language" for the next start.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class LanguageChoice : public Behaviour {
public:
  LanguageChoice();

  Ref<Text> label; // "Language: <choice>", in the shown language

  void NextLanguage();

  void OnEnable() override;
  void Update() override;

private:
  void write();
  std::string writtenChoice_, writtenLanguage_;
};

} // namespace plv
