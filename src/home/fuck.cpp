/*
 * Gathers at the start the positions of Dots, with a default Vec3 for null entries, and the
 * objects tagged "path".
 */
#include "home/fuck.hpp"

namespace plv {

void fuck::Start() {
  p.clear();
  for (const Ref<GameObject> &dot : Dots)
    p.push_back(dot ? dot->transform.position() : Vec3{});
  pathhf.clear();
  for (GameObject *o : GameObject::FindGameObjectsWithTag("path"))
    pathhf.push_back(o);
}

} // namespace plv
