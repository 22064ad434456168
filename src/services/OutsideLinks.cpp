#include "services/OutsideLinks.hpp"

namespace plv {

namespace {
// Only http and https addresses leave the game, and never through a shell.
void openOutside(const std::string &address) {
  if (!Application::OpenURL(address))
    Debug::Log("Not a web address: " + address);
}
} // namespace

OutsideLinks::OutsideLinks() {
  expose("FollowUs", &OutsideLinks::FollowUs);
  expose("RateUs", &OutsideLinks::RateUs);
}

void OutsideLinks::FollowUs() { openOutside(socialPageUrl); }
void OutsideLinks::RateUs() { openOutside(storePageUrl); }

} // namespace plv
