// What painting a generated picture costs on the CPU, per kind, at the width of a 405- and a
// 1080-wide window (a picture as wide as the screen is the most any scene asks).
#include "platform/draw/DrawExecutor.hpp"
#include "platform/draw/PictureKinds.hpp"
#include "platform/draw/Pictures.hpp"
#include "platform/draw/Raster.hpp"
#include "platform/draw/NullExecutor.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plv;

namespace {

// No backend: glyph runs (the tiles' numbers) come back empty, so only the painting is timed.
using NoBackend = NullExecutor;

void BM_PaintKind(benchmark::State &state, std::string kind) {
  NoBackend none;
  int w = static_cast<int>(state.range(0));
  int h = std::max(1, static_cast<int>(std::lround(w / PictureKinds::aspect(kind))));
  for (auto _ : state) {
    Raster r(w, h);
    PictureKinds::paint(kind, 7, r, none);
    Pixels px = r.toPixels();
    benchmark::DoNotOptimize(px.argb.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// The same picture painted 32 rows at a time, as a frame's budget leaves it: each band runs
// the picture's whole painting code once, over only its rows.
void BM_PaintKindInBands(benchmark::State &state, std::string kind) {
  NoBackend none;
  int w = static_cast<int>(state.range(0));
  int h = std::max(1, static_cast<int>(std::lround(w / PictureKinds::aspect(kind))));
  for (auto _ : state) {
    Raster r = Raster::band(w, h);
    Pixels px{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; y += 32) {
      r.paintRows(y, y + 32);
      PictureKinds::paint(kind, 7, r, none);
      r.rowsToPixels(px);
    }
    benchmark::DoNotOptimize(px.argb.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

// The whole picture as a frame with time to spare paints it: in Pictures::kPaintBands bands at
// once (one in the browser build).
void BM_PaintKindAtOnce(benchmark::State &state, std::string kind) {
  NoBackend none;
  int w = static_cast<int>(state.range(0));
  int h = std::max(1, static_cast<int>(std::lround(w / PictureKinds::aspect(kind))));
  for (auto _ : state) {
    Pixels px{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    Pictures::paintRows("gen:" + kind + ":7", w, h, none, px, 0, h,
                        Pictures::bandsFor(static_cast<long long>(w) * h));
    benchmark::DoNotOptimize(px.argb.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

const int kRegistered = [] {
  for (const std::string &kind : PictureKinds::names())
    benchmark::RegisterBenchmark(("BM_PaintKind/" + kind).c_str(), BM_PaintKind, kind)
        ->Arg(405)
        ->Arg(1080)
        ->Unit(benchmark::kMillisecond);
  for (const std::string &kind : PictureKinds::names())
    benchmark::RegisterBenchmark(("BM_PaintKindAtOnce/" + kind).c_str(), BM_PaintKindAtOnce, kind)
        ->Arg(405)
        ->Arg(1080)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  for (const std::string &kind : PictureKinds::names())
    benchmark::RegisterBenchmark(("BM_PaintKindInBands/" + kind).c_str(), BM_PaintKindInBands, kind)
        ->Arg(405)
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

} // namespace

BENCHMARK_MAIN();
