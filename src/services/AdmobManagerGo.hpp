// AdmobManagerGo: the advertising manager. Does nothing until InitAdmob().
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class AdmobManagerGo : public Behaviour {
public:
  AdmobManagerGo();
  void InitAdmob();
  void ShowInterstitial();
  void RewardChallenge();
  void RewardPlayfield();
  int AB = 0;
};

} // namespace plv
