/*
 * Deactivates its own object, which can be activated again later.
 */
#include "presentation/SelfHider.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void SelfHider::Hide() { gameObject()->SetActive(false); }

} // namespace plv
