// Notice: a short message to the player from the platform itself, such as where a shared
// picture went on the desktop. A scene shows it with a label while it lasts.
#pragma once

#include <string>

namespace plv {

class Notice {
public:
  // Shows `text` for `seconds` of unscaled time, replacing any notice on show.
  static void Show(std::string text, float seconds = 4);
  // The notice on show now, or "" when none.
  static const std::string &current();
  static void reset();

private:
  static inline std::string text_;
  static inline double until_ = 0;
};

} // namespace plv
