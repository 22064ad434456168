/*
 * Sets the camera's orthographic half-height from the screen's shape, at start and again on each
 * fixed update, so a resized screen is followed.
 */
#include "presentation/CameraScaler.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"

namespace plv {

// On a 1080 x 2400 screen the quotient is 2.22 against a reference of 1.78, so 7.74 grows to
// 9.675.
float CameraScaler::fittedHalfHeight() {
  referenceRatio = kReferenceHeight / kReferenceWidth;
  float quotient = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  return (referenceHalfHeight * quotient) / referenceRatio;
}

void CameraScaler::fitCamera() {
  float half = fittedHalfHeight();
  if (auto *cam = gameObject()->GetComponent<Camera>())
    cam->orthographicSize = half;
}

} // namespace plv
