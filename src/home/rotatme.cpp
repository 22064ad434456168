#include "home/rotatme.hpp"

namespace plv {

void rotatme::Start() {
  Vec3 e = transform().eulerAngles();
  upandown = e.z;
  righleft = e.y;
}

void rotatme::OnMouseDown() { speedT = kPressedEase; }

void rotatme::OnMouseDrag() {
  upandown += speed * Input::GetAxis("Mouse Y");
  righleft -= speed * Input::GetAxis("Mouse X");
  // No x: a drag also straightens any tilt the globe had.
  newrotation = Quat::Euler(0, righleft, upandown);
}

void rotatme::OnMouseUp() { speedT = kReleasedEase; }

void rotatme::Update() {
  oldrotation = transform().rotation();
  if (newrotation && speedT > 0 && !(oldrotation == *newrotation))
    transform().setRotation(Quat::Lerp(oldrotation, *newrotation, speedT));
  if (Input::GetKeyDown(KeyCode::Space)) {
    Fire();
    Debug::Log("blaaaaaaaaaaaaaaaaaaaaaaa");
  }
}

void rotatme::Fire() {
  Camera *cam = Camera::main();
  if (!cam)
    return;
  RayHit hit = Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()));
  if (!hit)
    return;
  GameObject *marker = CreatePrimitive(PrimitiveType::Sphere, Random::ColorHSV());
  marker->transform.setPosition(hit.point);
  marker->transform.localScale = {0.7f, 0.7f, 0.7f};
  // Kept where it is in the world, so it turns with the globe from now on.
  marker->SetParent(hit.collider->gameObject(), true);
}

} // namespace plv
