/*
 * Deactivates the parent, if there is one, through a method exposed by name.
 */
#include "presentation/ParentHider.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void ParentHider::HideParent() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
}

} // namespace plv
