// OutsideLinks: the settings panel's two outside links, the game's social page and its page
// in the store.
#pragma once

#include "platform/Engine.hpp"

#include <string>

namespace plv {

class OutsideLinks : public Behaviour {
public:
  OutsideLinks();

  std::string socialPageUrl;
  std::string storePageUrl;

  void FollowUs();
  void RateUs();
  // Opens an outside address in the browser and says so on a notice.
  static void open(const std::string &address);
};

} // namespace plv
