// InputFeed: the one way the player's input comes in, from a window or from an input script.
//
// An event goes to the engine exactly as a window's would (pointer events to Input, keys to
// Input, focus to every behaviour); the listener (the --record writer) and the attempt
// listener (the recording of a verified challenge attempt) hear it first.
#pragma once

#include "platform/Math.hpp"

#include <functional>
#include <string>

namespace plv {

enum class InputKey { Escape, Back, Space, Backspace, Enter };

struct InputEvent {
  enum class Kind { Down, Up, Move, Key, Focus, Text };
  Kind kind = Kind::Move;
  Vec2 at{}; // screen pixels: Down, Up, Move
  InputKey key = InputKey::Escape;
  bool focused = false;  // Focus: true when the window gets it back
  std::string text = {}; // Text: what a keyboard typed, UTF-8
};

class InputFeed {
public:
  static void feed(const InputEvent &event);
  // The built-in player's touches: heard by the attempt listener, not by the --record
  // writer (such a run replays with the built-in player again).
  static void feedFromBuiltInPlayer(const InputEvent &event);
  static inline std::function<void(const InputEvent &)> listener;
  static inline std::function<void(const InputEvent &)> attemptListener;
};

} // namespace plv
