// The globe's cost: building its mask once, shading the disc on a frame where it turns, and
// a whole frame of the home scene with the globe turning, against the 16.7 ms of 60 Hz.
#include "platform/Engine.hpp"
#include "platform/GlobeMap.hpp"
#include "scenes/Content.hpp"
#include "testing/Driver.hpp"

#ifdef PLV_HAVE_SDL
#include "WindowBackend.hpp"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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

// The globe's first drawing, as the first frame that shows it pays it: the map read, its mask
// built at the width the disc wants and the disc shaded once at its size (what each of its
// pixels sees worked out first). Radius 212: the home globe at 1080 x 1920.
void BM_FirstGlobe(benchmark::State &state) {
  float radius = static_cast<float>(state.range(0));
  int side = static_cast<int>(2 * radius) + 2;
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    GlobeMap map;
    std::string error;
    map.load(std::string(PLV_CONTENT_DIR) + "/globe/world.bin", error);
    map.buildMask(GlobeMap::maskWidthFor(radius));
    map.shade(Quat::Euler(0, 88.9f, -49.5f), radius, GlobeStyle{}, pixels.data(), side);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FirstGlobe)->Arg(79)->Arg(212)->Unit(benchmark::kMillisecond)->UseRealTime();

// Radius in pixels: the home globe in the default window, at the 720 x 1280 reference, at
// 1080 x 1920 and in a tall full-screen window; 1 to shade in the Moving detail a dragged globe
// gets.
void BM_ShadeTurning(benchmark::State &state) {
  float radius = static_cast<float>(state.range(0));
  const auto detail = state.range(1) ? GlobeMap::Detail::Moving : GlobeMap::Detail::Full;
  int side = static_cast<int>(2 * radius) + 2;
  world().buildMask(GlobeMap::maskWidthFor(radius));
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  float angle = 0;
  for (auto _ : state) {
    angle += 1;
    world().shade(Quat::Euler(0, 88.9f + angle, -49.5f), radius, GlobeStyle{}, pixels.data(), side,
                  detail);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ShadeTurning)
    ->ArgNames({"radius", "moving"})
    ->ArgsProduct({{80, 140, 212, 250}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

#ifdef PLV_HAVE_SDL
// The home scene drawn into the game's window and presented (WindowBackend.hpp) as it plays on
// at rest (balloons, planes, the slow turn), the world stepping a frame between draws
// (untimed), or with the globe dragged round a degree a frame. Arguments: the frame's width
// and height in pixels, 1 for a dragged globe, 1 to repaint only what changed (as the game
// does) or 0 to draw every frame whole, and 1 to present (0: the draw alone, headless).
// `repainted` is the share of the frame's pixels repainted, on average.
void BM_DrawHome(benchmark::State &state) {
  Driver game;
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.seconds(6); // past the title's and the menu's arrival
  GameObject *globe = GameObject::Find("Globe");
  std::string error;
  auto backend =
      globe ? OpenBenchWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                              state.range(3) == 0, state.range(4) != 0, Content::get().dir, error)
            : nullptr;
  if (!backend) {
    state.SkipWithError(globe ? error.c_str() : "no globe");
    return;
  }
  DrawAndPresent(*backend); // the map, pictures and texts are made on the first draw
  const bool turning = state.range(2) != 0;
  float angle = 0;
  double total = 0, repainted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.step();
    angle += 1;
    if (turning)
      globe->transform.setRotation(Quat::Euler(0, 88.9f + angle, -49.5f));
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    DrawAndPresent(*backend);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    repainted += backend->repainted();
  }
  if (state.iterations() > 0) {
    double n = static_cast<double>(state.iterations());
    state.counters["budget_used"] = total / n * 60;
    state.counters["repainted"] = repainted / n;
  }
}
BENCHMARK(BM_DrawHome)
    ->ArgNames({"w", "h", "dragged", "regions", "present"})
    ->Args({405, 720, 0, 1, 1})
    ->Args({405, 720, 0, 1, 0})
    ->Args({405, 720, 0, 0, 1})
    ->Args({405, 720, 1, 1, 1})
    ->Args({405, 720, 1, 0, 1})
    ->Args({1080, 1920, 0, 1, 1})
    ->Args({1080, 1920, 0, 1, 0})
    ->Args({1080, 1920, 0, 0, 1})
    ->Args({1080, 1920, 1, 1, 1})
    ->Args({1080, 1920, 1, 1, 0})
    ->Args({1080, 1920, 1, 0, 1})
    ->Unit(benchmark::kMillisecond);

// A frame of the home as the player sees it, its globe dragged round a degree a frame or, for
// the reference beside it, left at rest: in a window (SDL's offscreen driver unless another is
// set, and the software renderer a machine without a GPU is given unless SDL_RENDER_DRIVER
// names another), drawn and presented, the pacing's wait left out. Arguments: the window's
// width and height, 1 for a dragged globe. `wall_ms` is the draw and the present, `present_ms`
// the present alone; `budget_used` the two against 16.7 ms.
void BM_DragGlobe(benchmark::State &state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  Driver game;
  game.prefs().setInt("seen", 1);
  game.load("PlayField");
  game.seconds(6); // past the title's and the menu's arrival
  GameObject *globe = GameObject::Find("Globe");
  auto backend = MakeSdlBackend();
  BackendOptions o;
  o.sizeGiven = true;
  o.width = static_cast<int>(state.range(0));
  o.height = static_cast<int>(state.range(1));
  o.contentDir = Content::get().dir;
  std::string error;
  if (!globe || !backend->open(o, error)) {
    state.SkipWithError(globe ? error.c_str() : "no globe");
    return;
  }
  backend->draw();
  backend->present(1 << 20);
  const bool dragged = state.range(2) != 0;
  float angle = 0;
  double total = 0, presenting = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.step();
    angle += 1;
    if (dragged)
      globe->transform.setRotation(Quat::Euler(0, 88.9f + angle, -49.5f));
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    backend->draw();
    auto t1 = std::chrono::steady_clock::now();
    backend->present(1 << 20); // a frame's time of a microsecond: no wait
    auto t2 = std::chrono::steady_clock::now();
    total += std::chrono::duration<double>(t2 - t0).count();
    presenting += std::chrono::duration<double>(t2 - t1).count();
  }
  if (state.iterations() > 0) {
    double n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = total / n * 1000;
    state.counters["present_ms"] = presenting / n * 1000;
    state.counters["budget_used"] = total / n * 60;
  }
}
BENCHMARK(BM_DragGlobe)
    ->ArgNames({"w", "h", "dragged"})
    ->ArgsProduct({{405}, {720}, {0, 1}})
    ->ArgsProduct({{1080}, {1920}, {0, 1}})
    ->ArgsProduct({{1440}, {2560}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
