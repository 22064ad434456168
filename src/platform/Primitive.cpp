#include "platform/Primitive.hpp"
#include "platform/Physics.hpp"
#include "platform/Sprite.hpp"
#include "platform/World.hpp"

namespace plv {

GameObject *CreatePrimitive(PrimitiveType type, Color color) {
  switch (type) {
  case PrimitiveType::Sphere:
    break;
  }
  World &w = World::get();
  w.beginBuild();
  GameObject *o = w.create("Sphere");
  auto *mesh = o->AddComponent<MeshRenderer>();
  mesh->mesh = MeshRenderer::Mesh::Sphere;
  mesh->material.color = color;
  o->AddComponent<SphereCollider>()->radius = 0.5f;
  w.endBuild();
  return o;
}

} // namespace plv
