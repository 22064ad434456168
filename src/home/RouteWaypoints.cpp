#include "home/RouteWaypoints.hpp"

namespace plv {

void RouteWaypoints::Start() {
  p.clear();
  for (const Ref<GameObject> &dot : dots)
    p.push_back(dot ? dot->transform.position() : Vec3{});
  pathObjects.clear();
  for (GameObject *o : GameObject::FindGameObjectsWithTag("path"))
    pathObjects.push_back(o);
}

} // namespace plv
