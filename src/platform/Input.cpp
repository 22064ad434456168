#include "platform/Input.hpp"

#include <algorithm>

namespace plv {

int Input::touchCount() {
  int base = fingers_ >= 0 ? fingers_ : (held_ || lifted_ ? 1 : 0);
  return base + extraTouches_;
}

bool Input::GetKeyDown(KeyCode key) {
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

float Input::GetAxis(std::string_view axis) {
  if (axis == "Mouse X")
    return delta_.x * axisSensitivity;
  if (axis == "Mouse Y")
    return -delta_.y * axisSensitivity;
  return 0;
}

void Input::press(Vec2 at) {
  queue_.push_back({PointerEvent::Kind::Press, at});
  queuedPointer_ = at;
}

void Input::release(Vec2 at) {
  queue_.push_back({PointerEvent::Kind::Release, at});
  queuedPointer_ = at;
}

void Input::move(Vec2 to) {
  queue_.push_back({PointerEvent::Kind::Move, to});
  queuedPointer_ = to;
}

void Input::keyDown(KeyCode key) { keyQueue_.push_back(key); }

void Input::beginFrame() {
  frameEvents_ = std::move(queue_);
  queue_.clear();
  keysThisFrame_ = std::move(keyQueue_);
  keyQueue_.clear();
  typedThisFrame_ = std::move(typedQueue_);
  typedQueue_.clear();
  if (!frameEvents_.empty())
    pointer_ = queuedPointer_;
  // A finger lands where it lands: the jump from where the last touch ended is no movement.
  for (const PointerEvent &e : frameEvents_)
    if (e.kind == PointerEvent::Kind::Press)
      lastPointer_ = e.position;
  delta_ = pointer_ - lastPointer_;
  lastPointer_ = pointer_;
}

void Input::setHeld(bool held) {
  // A finger lifted in this frame still counts until the frame ends, as a touch does in its
  // last phase: a tap's release sees the other fingers and its own.
  if (held_ && !held)
    lifted_ = true;
  held_ = held;
}

void Input::endFrame() {
  lifted_ = false;
  frameEvents_.clear();
  keysThisFrame_.clear();
  typedThisFrame_.clear();
}

void Input::reset() {
  queue_.clear();
  frameEvents_.clear();
  keyQueue_.clear();
  keysThisFrame_.clear();
  typedQueue_.clear();
  typedThisFrame_.clear();
  pointer_ = queuedPointer_ = lastPointer_ = delta_ = {};
  held_ = lifted_ = false;
  fingers_ = -1;
  extraTouches_ = 0;
}

} // namespace plv
