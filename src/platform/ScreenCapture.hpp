// ScreenCapture: writes the drawn frame to a PNG file at the end of the frame.
#pragma once

#include <functional>
#include <string>

namespace plv {

class ScreenCapture {
public:
  // Asks for the frame as drawn; the backend writes it once the frame is complete.
  static void CaptureScreenshot(const std::string &path, int scale = 1);
  // Installed by the backend: writes the last drawn frame, true on success.
  static inline std::function<bool(const std::string &path)> writer;
  static const std::string &lastRequest() { return last_; }
  static int requests() { return requests_; }
  static void reset() {
    last_.clear();
    requests_ = 0;
  }

private:
  static inline std::string last_;
  static inline int requests_ = 0;
};

} // namespace plv
