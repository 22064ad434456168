// What one frame costs: the world's update, and drawing the Levels scene with a 25-tile board
// through the software renderer, each against the 16.7 ms of a 60 Hz frame.
#include "platform/Engine.hpp"
#include "scenes/Content.hpp"
#include "state/GameState.hpp"
#include "testing/Driver.hpp"

#ifdef PLV_HAVE_SDL
#include "WindowBackend.hpp"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace plv {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// A fresh engine with the Levels scene and the first 25-tile level on the board, standing
// still.
bool boardOf25(std::unique_ptr<Driver> &driver) {
  driver.reset();
  driver = std::make_unique<Driver>();
  Driver &game = *driver;
  const auto &levels = Content::get().levels;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].tileCount == 25) {
      game.prefs().setInt("level", static_cast<int>(i));
      break;
    }
  game.load("Levels");
  if (!game.stepUntil([&] { return game.object("StartButton") != nullptr; }, 900))
    return false;
  game.seconds(0.5f);
  game.tap("StartButton");
  if (!game.stepUntil([&] { return game.tagged("Player").size() == 25; }, 900))
    return false;
  game.seconds(1);
  return true;
}

// Times `work` on each iteration and reports the share of a 60 Hz frame it took.
template <class F, class G> void timeFrames(benchmark::State &state, F &&work, G &&between) {
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    work();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    between();
  }
  if (state.iterations() > 0)
    state.counters["budget_used"] = total / static_cast<double>(state.iterations()) / kFrameBudget;
}

void BM_WorldFrame(benchmark::State &state) {
  std::unique_ptr<Driver> game;
  if (!boardOf25(game)) {
    state.SkipWithError("no 25-tile board");
    return;
  }
  long long frames = 0;
  timeFrames(
      state, [] { World::get().frame(1.0f / 60.0f); },
      [&] {
        // Before the level's countdown runs out, a fresh board, off the clock.
        if (++frames % 900 == 0) {
          state.PauseTiming();
          boardOf25(game);
          state.ResumeTiming();
        }
      });
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

#ifdef PLV_HAVE_SDL
// The board during play, drawn into the game's window and presented (WindowBackend.hpp): the
// world steps a frame between draws (untimed), with the next tile tapped every 40 frames, and
// each draw with its present is timed (`present:0`: the draw alone, headless, beside it).
// Arguments: the frame's width and height in pixels, and 1 to repaint only what changed (as
// the game does), 0 to draw every frame whole. `repainted` is the share of the frame's pixels
// repainted, on average.
void BM_DrawLevels(benchmark::State &state) {
  std::unique_ptr<Driver> game;
  if (!boardOf25(game)) {
    state.SkipWithError("no 25-tile board");
    return;
  }
  std::string error;
  auto backend =
      OpenBenchWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      state.range(2) == 0, state.range(3) != 0, Content::get().dir, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  DrawAndPresent(*backend); // pictures and texts are made on the first draw
  long long frames = 0;
  double repainted = 0;
  timeFrames(
      state, [&] { DrawAndPresent(*backend); },
      [&] {
        repainted += backend->repainted();
        state.PauseTiming();
        if (++frames % 900 == 0) {
          boardOf25(game);
        } else {
          if (frames % 40 == 0)
            game->tap(std::to_string(GameState::current().nextNumber));
          game->step();
        }
        state.ResumeTiming();
      });
  if (frames > 0)
    state.counters["repainted"] = repainted / static_cast<double>(frames);
}
BENCHMARK(BM_DrawLevels)
    ->ArgNames({"w", "h", "regions", "present"})
    ->Args({405, 720, 1, 1})
    ->Args({405, 720, 1, 0})
    ->Args({405, 720, 0, 1})
    ->Args({720, 1280, 1, 1})
    ->Args({720, 1280, 0, 1})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 1, 0})
    ->Args({1080, 1920, 0, 1})
    ->Unit(benchmark::kMicrosecond);
#endif

} // namespace
} // namespace plv

BENCHMARK_MAIN();
