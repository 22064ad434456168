// SettinsPara: the settings panel's two outside links, the game's social page and its page
// in the store.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class SettinsPara : public Behaviour {
public:
  SettinsPara();

  std::string FacebookPageLien;
  std::string ApplicationPlaystoreLien;

  void FollowUs();
  void RateUs();
};

} // namespace plv
