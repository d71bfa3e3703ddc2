// Throughput of the two conversions the tray, the reminders and every month
// grid lean on.
#include <benchmark/benchmark.h>

#include "kavra/jalali.hpp"

namespace {

// Walks the whole supported range with a stride that is prime to its length,
// so that successive calls land in different years, as a scattered caller's
// would, rather than repeating one cached year.
void BM_JdnToJalali(benchmark::State& state) {
  const kavra::DayRange range = kavra::supported_day_range();
  const std::int64_t span = std::int64_t{range.last} - range.first + 1;
  std::int64_t offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavra::jdn_to_jalali(static_cast<kavra::DayNumber>(range.first + offset)));
    offset = (offset + 7919) % span;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JdnToJalali);

// Consecutive days of the stored table's years, as a month grid asks for them.
void BM_JdnToJalaliConsecutive(benchmark::State& state) {
  kavra::DayNumber day = 2460000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavra::jdn_to_jalali(day));
    day = day < 2470000 ? day + 1 : 2460000;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JdnToJalaliConsecutive);

void BM_GregorianToJdn(benchmark::State& state) {
  std::int32_t year = 560;
  std::uint8_t month = 1;
  std::uint8_t day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavra::gregorian_to_jdn(year, month, day));
    day = static_cast<std::uint8_t>(day % 28 + 1);
    month = static_cast<std::uint8_t>(month % 12 + 1);
    year = year < 3799 ? year + 1 : 560;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GregorianToJdn);

}  // namespace
