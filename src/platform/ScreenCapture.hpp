// ScreenCapture: writes the drawn frame to a PNG file.
//
// The request goes to the writer that the backend installs; call it once the frame has been
// drawn (a task after `co_await end_of_frame()`). With no renderer there is nothing to write:
// the first such request says so in the debug log.
#pragma once

#include <functional>
#include <string>

namespace plv {

class ScreenCapture {
public:
  // The whole screen at the display's resolution; only a scale of 1 is drawn.
  static void CaptureScreenshot(const std::string &path, int scale = 1);
  // Installed by the backend: writes the last drawn frame, true on success.
  static inline std::function<bool(const std::string &path)> writer;
  static const std::string &lastRequest() { return last_; }
  static int requests() { return requests_; }
  static void reset() {
    last_.clear();
    requests_ = 0;
    toldNoRenderer_ = false;
  }

private:
  static inline std::string last_;
  static inline int requests_ = 0;
  static inline bool toldNoRenderer_ = false;
};

} // namespace plv
