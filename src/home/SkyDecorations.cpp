#include "home/SkyDecorations.hpp"

namespace plv {

void SkyDecorations::Start() { StartCoroutine("releaseDecorations", releaseDecorations()); }

Task SkyDecorations::releaseDecorations() {
  // One release, then a wait of 5 or 6 whole seconds, for ever.
  for (;;) {
    int k = Random::Range(0, 3);
    const Prefab &pick = k == 0 ? mg1 : (k == 1 ? mg2 : mg3);
    float x = Random::Range(-kHalfWidth, kHalfWidth);
    if (pick)
      Destroy(Instantiate(pick, {x, kReleaseY, 0}, Quat::Identity()), kLifetime);
    co_await seconds(static_cast<float>(Random::Range(5, 7)));
  }
}

} // namespace plv
