// The globe's cost: building its mask once, and shading the disc on a frame where it turns.
#include "platform/GlobeMap.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace plv;

namespace {

GlobeMap &world() {
  static GlobeMap map = [] {
    GlobeMap m;
    std::string error;
    m.load(std::string(PLV_CONTENT_DIR) + "/globe/world.bin", error);
    return m;
  }();
  return map;
}

void BM_BuildMask(benchmark::State &state) {
  for (auto _ : state)
    world().buildMask(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BuildMask)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// Radius in pixels: the home globe in the default window, at the 720 x 1280 reference and in a
// tall full-screen window.
void BM_ShadeTurning(benchmark::State &state) {
  float radius = static_cast<float>(state.range(0));
  int side = static_cast<int>(2 * radius) + 2;
  world().buildMask(GlobeMap::maskWidthFor(radius));
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  float angle = 0;
  for (auto _ : state) {
    angle += 1;
    world().shade(Quat::Euler(0, 88.9f + angle, -49.5f), radius, GlobeStyle{}, pixels.data(), side);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ShadeTurning)->Arg(80)->Arg(140)->Arg(250)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
