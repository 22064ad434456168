/*
 * Notes where the dots stand at the start; a null dot adds a default Vec3, so positions keeps the
 * indices of dots.
 */
#include "home/RouteWaypoints.hpp"

namespace plv {

void RouteWaypoints::Start() {
  positions.clear();
  for (const Ref<GameObject> &dot : dots)
    positions.push_back(dot ? dot->transform.position() : Vec3{});
  pathObjects.clear();
  for (GameObject *o : GameObject::FindGameObjectsWithTag("path"))
    pathObjects.push_back(o);
}

} // namespace plv
