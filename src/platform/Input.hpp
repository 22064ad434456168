// Input: touches, the pointer, keys and the two pointer axes.
//
// Screen points are in pixels with the origin at the top-left corner. The backend (or the
// test driver, or the built-in player) queues pointer events; each frame takes them in order.
#pragma once

#include "platform/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace plv {

enum class KeyCode { Escape, Space, Backspace, Enter };

struct PointerEvent {
  enum class Kind { Press, Release, Move };
  Kind kind;
  Vec2 position;
};

class Input {
public:
  // Reading ------------------------------------------------------------------------------
  static int touchCount();
  static Vec2 mousePosition() { return pointer_; }
  static bool GetMouseButton(int button) { return button == 0 && held_; }
  static bool GetKeyDown(KeyCode key);
  // What a keyboard typed in this frame (UTF-8), for a text field.
  static const std::string &typed() { return typedThisFrame_; }
  // "Mouse X" / "Mouse Y": pointer movement of the last frame times the sensitivity;
  // Y grows upward. A press counts from where it lands, not from the previous touch.
  static float GetAxis(std::string_view axis);
  static inline float axisSensitivity = 0.1f;

  // Feeding ------------------------------------------------------------------------------
  static void press(Vec2 at);
  static void release(Vec2 at);
  static void move(Vec2 to);
  static void keyDown(KeyCode key);
  static void typeText(std::string_view text) { typedQueue_ += text; }
  // Fingers on the screen as the backend counts them; -1 lets the pointer decide.
  static void setFingers(int n) { fingers_ = n; }
  // Extra fingers held by a test or the player on top of the pointer.
  static void setExtraTouches(int n) { extraTouches_ = n; }

  // Frame loop ---------------------------------------------------------------------------
  static void beginFrame();
  static void endFrame();
  static const std::vector<PointerEvent> &frameEvents() { return frameEvents_; }
  static void setHeld(bool held);
  static void setPointer(Vec2 p) { pointer_ = p; }
  static void reset();

private:
  static inline std::vector<PointerEvent> queue_, frameEvents_;
  static inline std::vector<KeyCode> keyQueue_, keysThisFrame_;
  static inline std::string typedQueue_, typedThisFrame_;
  static inline Vec2 pointer_{}, queuedPointer_{}, lastPointer_{}, delta_{};
  static inline bool held_ = false;
  static inline bool lifted_ = false; // the pointer's finger went up in this frame
  static inline int fingers_ = -1;
  static inline int extraTouches_ = 0;
};

} // namespace plv
