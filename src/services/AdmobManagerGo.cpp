#include "services/AdmobManagerGo.hpp"

namespace plv {

AdmobManagerGo::AdmobManagerGo() {
  expose("InitAdmob", &AdmobManagerGo::InitAdmob);
  expose("ShowInterstitial", &AdmobManagerGo::ShowInterstitial);
  expose("RewardChallenge", &AdmobManagerGo::RewardChallenge);
  expose("RewardPlayfield", &AdmobManagerGo::RewardPlayfield);
}

void AdmobManagerGo::InitAdmob() {}
void AdmobManagerGo::ShowInterstitial() {}
void AdmobManagerGo::RewardChallenge() { AB = 1; }
void AdmobManagerGo::RewardPlayfield() { AB = 2; }

} // namespace plv
