#include "services/MusicHolder.hpp"

namespace plv {

void MusicHolder::Awake() {
  // Without this check every load of the scene would add one more kept object.
  if (kept && kept.get() != this) {
    Destroy(gameObject());
    return;
  }
  kept = this;
  DontDestroyOnLoad(gameObject());
}

} // namespace plv
