// The lunisolar rule kinds, one rule-year per iteration: the cost the rule
// evaluator pays for each year of each such event.
#include <benchmark/benchmark.h>

#include <vector>

#include "kavra/chinese.hpp"
#include "kavra/hebrew.hpp"
#include "kavra/tibetan.hpp"
#include "rule_years.hpp"

namespace {

using namespace kavra;

using bench::rule_years;

void BM_HebrewRuleYear(benchmark::State& state) {
  const HebrewRule rule{9, 25, 8, {}, false};
  rule_years(state, [&](std::int32_t y, auto& out) { hebrew_dates(rule, y, out); });
}
BENCHMARK(BM_HebrewRuleYear);

void BM_HebrewShiftedRuleYear(benchmark::State& state) {
  const HebrewRule rule{2, 4, 1, HebrewShift::Memorial, false};
  rule_years(state, [&](std::int32_t y, auto& out) { hebrew_dates(rule, y, out); });
}
BENCHMARK(BM_HebrewShiftedRuleYear);

void BM_RoshChodeshRuleYear(benchmark::State& state) {
  const RoshChodeshRule rule{};
  rule_years(state, [&](std::int32_t y, auto& out) { rosh_chodesh_dates(rule, y, out); });
}
BENCHMARK(BM_RoshChodeshRuleYear);

void BM_TibetanRuleYear(benchmark::State& state) {
  const TibetanRule rule{4, 15, 1};
  rule_years(state, [&](std::int32_t y, auto& out) { tibetan_dates(rule, y, out); });
}
BENCHMARK(BM_TibetanRuleYear);

void BM_TibetanNewYearRuleYear(benchmark::State& state) {
  const TibetanRule rule{1, 1, 3};
  rule_years(state, [&](std::int32_t y, auto& out) { tibetan_dates(rule, y, out); });
}
BENCHMARK(BM_TibetanNewYearRuleYear);

void BM_ChineseRuleYear(benchmark::State& state) {
  const ChineseRule rule{8, 15, 1};
  rule_years(state, [&](std::int32_t y, auto& out) { chinese_dates(rule, y, out); });
}
BENCHMARK(BM_ChineseRuleYear);

}  // namespace
