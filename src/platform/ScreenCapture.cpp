#include "platform/ScreenCapture.hpp"
#include "platform/Log.hpp"

namespace plv {

void ScreenCapture::CaptureScreenshot(const std::string &path, int) {
  last_ = path;
  ++requests_;
  if (writer) {
    writer(path);
  } else if (!toldNoRenderer_) {
    toldNoRenderer_ = true;
    Debug::Log("Screen capture: nothing is drawn in this run, no picture written");
  }
}

} // namespace plv
