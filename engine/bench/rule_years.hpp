// Shared harness of the rule-kind benchmarks: one rule-year per iteration,
// the cost the rule evaluator pays for each year of each such event.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kavra/day_span.hpp"

namespace kavra::bench {

// Cycles through the Gregorian years first..last so no year is favoured.
template <class Generate>
void rule_years(benchmark::State& state, Generate generate, std::int32_t first = 1999,
                std::int32_t last = 2321) {
  std::vector<DaySpan> out;
  out.reserve(32);
  std::int32_t year = first;
  for (auto _ : state) {
    out.clear();
    generate(year, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    year = year == last ? first : year + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace kavra::bench
