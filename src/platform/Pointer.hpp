// Pointer: turns the frame's pointer events into button clicks and collider notifications.
//
// A press on an interactable button selects it and takes the press from the colliders
// behind; releasing over the same button clicks it ("press <name>" in the trace). A press on
// a collider sends OnMouseDown, OnMouseDrag every frame while held, OnMouseUp on release and
// OnMouseUpAsButton when released over the same collider ("tap <name>").
#pragma once

namespace plv {

class GameObject;

class Pointer {
public:
  static void dispatch();
  static void reset();
  // The object whose collider took the current press, if any.
  static GameObject *captured();
};

} // namespace plv
