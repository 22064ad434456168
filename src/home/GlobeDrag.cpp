#include "home/GlobeDrag.hpp"
#include "services/Comfort.hpp"

namespace plv {

void GlobeDrag::Start() {
  Vec3 e = transform().eulerAngles();
  pitchDegrees = e.z;
  yawDegrees = e.y;
}

void GlobeDrag::OnMouseDown() { ease = kPressedEase; }

void GlobeDrag::OnMouseDrag() {
  pitchDegrees += speed * Input::GetAxis("Mouse Y");
  yawDegrees -= speed * Input::GetAxis("Mouse X");
  // No x: a drag also straightens any tilt the globe had.
  targetRotation = Quat::Euler(0, yawDegrees, pitchDegrees);
}

// With reduced motion the globe stops where the finger leaves it.
void GlobeDrag::OnMouseUp() { ease = Comfort::reduceMotion() ? 1.0f : kReleasedEase; }

void GlobeDrag::Update() {
  startRotation = transform().rotation();
  if (targetRotation && ease > 0 && !(startRotation == *targetRotation))
    transform().setRotation(Quat::Lerp(startRotation, *targetRotation, ease));
  if (Input::GetKeyDown(KeyCode::Space)) {
    markPoint();
    Debug::Log("blaaaaaaaaaaaaaaaaaaaaaaa");
  }
}

void GlobeDrag::markPoint() {
  Camera *cam = Camera::main();
  if (!cam)
    return;
  RayHit hit = Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()));
  if (!hit)
    return;
  // Any hue, but bright and full: a dark marker is lost on the sea.
  GameObject *marker =
      CreatePrimitive(PrimitiveType::Sphere, Random::ColorHSV(0, 1, 0.6f, 1, 0.85f, 1));
  marker->transform.setPosition(hit.point);
  marker->transform.localScale = {0.7f, 0.7f, 0.7f};
  // Kept where it is in the world, so it turns with the globe from now on.
  marker->SetParent(hit.collider->gameObject(), true);
}

} // namespace plv
