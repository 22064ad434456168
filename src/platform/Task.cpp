#include "platform/Task.hpp"
#include "platform/Time.hpp"

namespace plv {

WaitAwaiter seconds(float s) {
  return {Wait{Wait::Kind::Seconds, Time::time() + s, Time::frameCount(), {}}};
}
WaitAwaiter next_frame() { return {Wait{Wait::Kind::NextFrame, 0, Time::frameCount(), {}}}; }
WaitAwaiter end_of_frame() { return {Wait{Wait::Kind::EndOfFrame, 0, Time::frameCount(), {}}}; }
WaitAwaiter until(std::function<bool()> condition) {
  return {Wait{Wait::Kind::Until, 0, Time::frameCount(), std::move(condition)}};
}

} // namespace plv
