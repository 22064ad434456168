// Primitive: ready-made 3-D objects, created at run time.
#pragma once

#include "platform/Math.hpp"

namespace plv {

class GameObject;

enum class PrimitiveType { Sphere };

// A new top-level object named after its shape ("Sphere"), one unit across, with a mesh
// renderer in `color` and a collider of the same shape.
GameObject *CreatePrimitive(PrimitiveType type, Color color = Color::White());

} // namespace plv
