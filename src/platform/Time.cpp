#include "platform/Time.hpp"

namespace plv {

void Time::beginFrame(float unscaledDelta) {
  ++frame_;
  delta_ = unscaledDelta;
  time_ += static_cast<double>(unscaledDelta) * timeScale;
  unscaledTime_ += unscaledDelta;
}

void Time::hold(const std::string &reason, bool on) {
  if (on)
    holds_.insert(reason);
  else
    holds_.erase(reason);
  timeScale = holds_.empty() ? 1.0f : 0.0f;
}

void Time::reset() {
  holds_.clear();
  timeScale = 1.0f;
  delta_ = 0;
  time_ = 0;
  unscaledTime_ = 0;
  frame_ = 0;
}

} // namespace plv
