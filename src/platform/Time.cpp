#include "platform/Time.hpp"

namespace plv {

void Time::beginFrame(float unscaledDelta) {
  ++frame_;
  delta_ = unscaledDelta;
  time_ += static_cast<double>(unscaledDelta) * timeScale;
  unscaledTime_ += unscaledDelta;
}

void Time::reset() {
  timeScale = 1.0f;
  delta_ = 0;
  time_ = 0;
  unscaledTime_ = 0;
  frame_ = 0;
}

} // namespace plv
