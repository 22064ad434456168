/*
 * Destroys the whole game object, not just this component.
 */
#include "presentation/SelfDestroyer.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "services/AudioManager.hpp"

namespace plv {

void SelfDestroyer::DestroySelf() { Destroy(gameObject()); }

} // namespace plv
