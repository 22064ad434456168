#include "services/SettinsPara.hpp"

namespace plv {

namespace {
// Only http and https addresses leave the game, and never through a shell.
void openOutside(const std::string &address) {
  if (!Application::OpenURL(address))
    Debug::Log("Not a web address: " + address);
}
} // namespace

SettinsPara::SettinsPara() {
  expose("FollowUs", &SettinsPara::FollowUs);
  expose("RateUs", &SettinsPara::RateUs);
}

void SettinsPara::FollowUs() { openOutside(FacebookPageLien); }
void SettinsPara::RateUs() { openOutside(ApplicationPlaystoreLien); }

} // namespace plv
