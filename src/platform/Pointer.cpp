#include "platform/Pointer.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Ui.hpp"

namespace plv {

namespace {
Ref<Button> pressedButton;
Ref<GameObject> capturedObject;

GameObject *colliderAt(Vec2 screen) {
  Camera *cam = Camera::main();
  if (!cam)
    return nullptr;
  Vec3 w = cam->ScreenToWorldPoint(screen);
  if (BoxCollider2D *box = Physics2D::OverlapPoint(w.xy()))
    return box->gameObject();
  if (RayHit hit = Physics::Raycast(cam->ScreenPointToRay(screen)))
    return hit.collider->gameObject();
  return nullptr;
}

template <class F> void notify(GameObject *o, F &&f) {
  Ref<GameObject> self(o);
  size_t n = o->components().size();
  for (size_t i = 0; i < n && self && i < o->components().size(); ++i)
    if (auto *b = o->components()[i]->asBehaviour();
        b && b->isActiveAndEnabled() && !b->destroyPending())
      f(b);
}
} // namespace

GameObject *Pointer::captured() { return capturedObject.get(); }

void Pointer::reset() {
  pressedButton = {};
  capturedObject = {};
}

void Pointer::dispatch() {
  for (const PointerEvent &e : Input::frameEvents()) {
    Input::setPointer(e.position);
    switch (e.kind) {
    case PointerEvent::Kind::Move:
      break;
    case PointerEvent::Kind::Press:
      Input::setHeld(true);
      if (Button *b = ButtonAt(e.position)) {
        pressedButton = b;
        b->pressed = true;
        EventSystem::setSelected(b->gameObject());
      } else if (UiBlocksAt(e.position)) {
        // A modal layer took the press: the world behind it never hears of it.
      } else if (GameObject *o = colliderAt(e.position)) {
        capturedObject = o;
        notify(o, [](Behaviour *b) { b->OnMouseDown(); });
      }
      break;
    case PointerEvent::Kind::Release:
      // A touch still counts in the frame it ends, as it does on a phone.
      if (Button *b = pressedButton.get()) {
        b->pressed = false;
        pressedButton = {};
        if (ButtonAt(e.position) == b && b->gameObject()->activeInHierarchy()) {
          Trace::event("press " + b->gameObject()->name);
          b->click();
        }
      } else if (GameObject *o = capturedObject.get()) {
        capturedObject = {};
        bool over = colliderAt(e.position) == o;
        std::string name = o->name;
        notify(o, [](Behaviour *b) { b->OnMouseUp(); });
        if (over) {
          Trace::event("tap " + name);
          notify(o, [](Behaviour *b) { b->OnMouseUpAsButton(); });
        }
      }
      Input::setHeld(false);
      break;
    }
  }
  if (GameObject *o = capturedObject.get(); o && Input::GetMouseButton(0))
    notify(o, [](Behaviour *b) { b->OnMouseDrag(); });
}

} // namespace plv
