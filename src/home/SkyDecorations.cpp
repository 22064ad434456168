#include "home/SkyDecorations.hpp"
#include "services/Comfort.hpp"

namespace plv {

void SkyDecorations::Start() { StartCoroutine("releaseDecorations", releaseDecorations()); }

Task SkyDecorations::releaseDecorations() {
  // One release, then a wait of 5 or 6 whole seconds, for ever.
  for (;;) {
    int k = Random::Range(0, 3);
    const Prefab &pick = k == 0 ? balloon : (k == 1 ? cloud : plane);
    float x = Random::Range(-kHalfWidth, kHalfWidth);
    if (pick && !Comfort::reduceMotion())
      Destroy(Instantiate(pick, {x, kReleaseY, 0}, Quat::Identity()), kLifetime);
    co_await seconds(static_cast<float>(Random::Range(5, 7)));
  }
}

} // namespace plv
