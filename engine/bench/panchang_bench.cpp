// The "panchang" rule kind, one festival-year per iteration: the cost the
// rule evaluator pays for each year of each festival event.
#include <benchmark/benchmark.h>

#include "kavra/panchang.hpp"
#include "kavra/panchang_table.hpp"

namespace {

using namespace kavra;

void BM_PanchangDates(benchmark::State& state) {
  std::int32_t year = 1999;
  std::size_t festival = 0;
  for (auto _ : state) {
    const PanchangDays days = panchang_dates(year, festival);
    benchmark::DoNotOptimize(days);
    festival = festival + 1 == kPanchangFestivalCount ? 0 : festival + 1;
    if (festival == 0) year = year == 2322 ? 1999 : year + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanchangDates);

// Every festival of one year: what a year view with all festival events costs.
void BM_PanchangYear(benchmark::State& state) {
  std::int32_t year = 1999;
  for (auto _ : state) {
    for (std::size_t f = 0; f < kPanchangFestivalCount; ++f) {
      benchmark::DoNotOptimize(panchang_dates(year, f));
    }
    year = year == 2322 ? 1999 : year + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanchangYear);

}  // namespace
