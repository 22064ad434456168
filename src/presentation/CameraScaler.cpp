#include "presentation/CameraScaler.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"

namespace plv {

float CameraScaler::finalZoomCalcer() {
  Source_Ratio = Source_HEIGHT / Source_WIDTH;
  float quotient = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  return (CurrentZoom * quotient) / Source_Ratio;
}

void CameraScaler::checkZoom() {
  float half = finalZoomCalcer();
  if (auto *cam = gameObject()->GetComponent<Camera>())
    cam->orthographicSize = half;
}

} // namespace plv
