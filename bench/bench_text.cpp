// Laying out a text: line breaking for texts from 1 000 to 1 000 000 characters, which
// should cost the same per character whatever the length (the reported complexity: O(N)).
#include "platform/TextWrap.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace plv {
namespace {

std::string words(size_t n) {
  std::string s;
  while (s.size() < n)
    s += "Quelle est la capitale de la France ? ";
  s.resize(n);
  return s;
}

void BM_TextWrap(benchmark::State &state) {
  std::string text = words(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    auto lines = TextWrap::lines(
        text, 380, [](char32_t cp) { return cp == ' ' ? 6.0f : 11.0f; }, SIZE_MAX);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextWrap)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

} // namespace
} // namespace plv

BENCHMARK_MAIN();
