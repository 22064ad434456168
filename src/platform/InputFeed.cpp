#include "platform/InputFeed.hpp"
#include "platform/Input.hpp"
#include "platform/World.hpp"

namespace plv {

void InputFeed::feed(const InputEvent &e) {
  if (listener)
    listener(e);
  feedFromBuiltInPlayer(e);
}

void InputFeed::feedFromBuiltInPlayer(const InputEvent &e) {
  if (attemptListener)
    attemptListener(e);
  switch (e.kind) {
  case InputEvent::Kind::Down:
    Input::press(e.at);
    break;
  case InputEvent::Kind::Up:
    Input::release(e.at);
    break;
  case InputEvent::Kind::Move:
    Input::move(e.at);
    break;
  case InputEvent::Kind::Key:
    // The back key of a phone is Escape to the game.
    Input::keyDown(e.key == InputKey::Space       ? KeyCode::Space
                   : e.key == InputKey::Backspace ? KeyCode::Backspace
                   : e.key == InputKey::Enter     ? KeyCode::Enter
                                                  : KeyCode::Escape);
    break;
  case InputEvent::Kind::Text:
    Input::typeText(e.text);
    break;
  case InputEvent::Kind::Focus:
    World::get().broadcastFocus(e.focused);
    break;
  }
}

} // namespace plv
