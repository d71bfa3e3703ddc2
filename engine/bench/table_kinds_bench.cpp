// The table-driven rule kinds, one rule-year per iteration: the cost the rule
// evaluator pays for each year of each such event.
#include <benchmark/benchmark.h>

#include <vector>

#include "kavra/badi.hpp"
#include "kavra/crescent.hpp"
#include "kavra/japan_equinox.hpp"
#include "rule_years.hpp"

namespace {

using namespace kavra;

// 1999..2322: one year past each table's ends.
template <class Generate>
void rule_years(benchmark::State& state, Generate generate) {
  bench::rule_years(state, generate, 1999, 2322);
}

void BM_CrescentRuleYear(benchmark::State& state) {
  CrescentRule rule;
  rule.day = 12;
  rule.from = {7, 30};
  rule.to = {8, 30};
  rule.days = 3;
  rule_years(state, [&](std::int32_t y, auto& out) { crescent_dates(rule, y, out); });
}
BENCHMARK(BM_CrescentRuleYear);

// A window a whole Jalali year wide: the walk visits every lunar month.
void BM_CrescentWideWindowRuleYear(benchmark::State& state) {
  CrescentRule rule;
  rule.day = 30;
  rule.from = {1, 1};
  rule.to = {12, 29};
  rule_years(state, [&](std::int32_t y, auto& out) { crescent_dates(rule, y, out); });
}
BENCHMARK(BM_CrescentWideWindowRuleYear);

void BM_BadiRuleYear(benchmark::State& state) {
  const BadiRule rule{0, 1, 1};
  rule_years(state, [&](std::int32_t y, auto& out) { badi_dates(rule, y, out); });
}
BENCHMARK(BM_BadiRuleYear);

void BM_BadiMonthsRuleYear(benchmark::State& state) {
  const BadiMonthsRule rule{1};
  rule_years(state, [&](std::int32_t y, auto& out) { badi_months_dates(rule, y, out); });
}
BENCHMARK(BM_BadiMonthsRuleYear);

void BM_JapanEquinoxRuleYear(benchmark::State& state) {
  const JapanEquinoxRule rule{EquinoxSeason::Spring, -3, 7};
  rule_years(state, [&](std::int32_t y, auto& out) { japan_equinox_dates(rule, y, out); });
}
BENCHMARK(BM_JapanEquinoxRuleYear);

}  // namespace
