#include "services/OutsideLinks.hpp"
#include "platform/Log.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"

namespace plv {

// Only http and https addresses leave the game, and never through a shell. A notice says
// what happened, so a press never goes unanswered.
void OutsideLinks::open(const std::string &address) {
  if (!Application::OpenURL(address)) {
    Debug::Warn("Not a web address: " + address);
    Notice::Show(MessageCatalogue::text(tr("notice.bad_link")));
  } else if (!Application::lastOpenWorked) {
    Notice::Show(MessageCatalogue::text(tr("notice.no_browser", {Arg("url", address)})));
  } else {
    Notice::Show(MessageCatalogue::text(tr("notice.opening", {Arg("url", address)})));
  }
}

OutsideLinks::OutsideLinks() {
  expose("FollowUs", &OutsideLinks::FollowUs);
  expose("RateUs", &OutsideLinks::RateUs);
}

void OutsideLinks::FollowUs() { open(socialPageUrl); }
void OutsideLinks::RateUs() { open(storePageUrl); }

} // namespace plv
