/*
 * Aims at the parent's position as it is at start; without a parent the rotation is kept.
 */
#include "presentation/FaceParent.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void FaceParent::Start() {
  if (GameObject *p = gameObject()->parent())
    transform().LookAt(p->transform.position());
}

} // namespace plv
