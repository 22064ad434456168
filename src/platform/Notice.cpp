#include "platform/Notice.hpp"
#include "platform/Time.hpp"

namespace plv {

void Notice::Show(std::string text, float seconds) {
  text_ = std::move(text);
  until_ = Time::unscaledTime() + seconds;
}

const std::string &Notice::current() {
  static const std::string none;
  return Time::unscaledTime() < until_ ? text_ : none;
}

void Notice::reset() {
  text_.clear();
  until_ = 0;
}

} // namespace plv
