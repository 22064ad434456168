#include "platform/Fingers.hpp"
#include "platform/Input.hpp"
#include "platform/InputFeed.hpp"

namespace plv {

void Fingers::down(int64_t id, Vec2 at) {
  down_[id] = at;
  if (!primaryDown_) {
    primary_ = id;
    primaryDown_ = true;
    InputFeed::feed({InputEvent::Kind::Down, at});
  }
  tell();
}

void Fingers::move(int64_t id, Vec2 at) {
  if (!down_.count(id))
    return;
  down_[id] = at;
  if (primaryDown_ && id == primary_)
    InputFeed::feed({InputEvent::Kind::Move, at});
  tell();
}

void Fingers::up(int64_t id, Vec2 at) {
  down_.erase(id);
  if (primaryDown_ && id == primary_) {
    primaryDown_ = false;
    InputFeed::feed({InputEvent::Kind::Up, at});
  }
  tell();
}

// With every finger up, the mouse says again whether anything is held.
void Fingers::tell() const { Input::setFingers(down_.empty() ? -1 : count()); }

} // namespace plv
