/*
 * Hides the parent first, then its own object, which is hidden even when there is no parent.
 */
#include "presentation/ParentAndSelfHider.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void ParentAndSelfHider::HideParentAndSelf() {
  if (GameObject *p = gameObject()->parent())
    p->SetActive(false);
  gameObject()->SetActive(false);
}

} // namespace plv
