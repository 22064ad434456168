#include "platform/ScreenCapture.hpp"

namespace plv {

void ScreenCapture::CaptureScreenshot(const std::string &path, int) {
  last_ = path;
  ++requests_;
  if (writer)
    writer(path);
}

} // namespace plv
