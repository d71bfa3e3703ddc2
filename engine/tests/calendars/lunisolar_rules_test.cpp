// The Hebrew, Rosh Chodesh, Chinese and Tibetan kinds through the rule
// evaluation: read from event data, dated, numbered and cut to the window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kavra/prepared_event_set.hpp"
#include "kavra/rule_evaluation.hpp"
#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;

// Wraps one rule in a minimal package with key "e" and parses it. A parse failure is reported, and
// an empty set is returned so the caller sees no occurrences instead of crashing.
PreparedEventSet one_event(std::string_view rule) {
  const std::string text = std::string(R"({"events": [{"key": "e", "rule": )") + std::string(rule) + "}]}";
  auto set = parse_event_package(text);
  EXPECT_TRUE(set) << text;
  return set ? std::move(*set) : PreparedEventSet{};
}

// (observed day, span index) of every record.
using Days = std::vector<std::pair<DayNumber, int>>;

// Flattens each occurrence to its observed day and span index, in the order rule_occurrences
// yields them.
Days evaluate(std::string_view rule, DayNumber from, DayNumber to) {
  Days days;
  for (const Occurrence& r : rule_occurrences(one_event(rule), from, to)) {
    // For these kinds the event date and the observed day must coincide.
    EXPECT_EQ(r.date, r.observed) << rule << ": these kinds have no eve";
    days.emplace_back(r.observed, r.span_index);
  }
  return days;
}

// Builds the expected consecutive days from start. A single day gets span index 0, while longer
// runs number from first_index. For example, run(x, 8) gives x..x+7 with indices 1..8, and run(x,
// 1) gives x with index 0.
Days run(DayNumber start, int n, int first_index = 1) {
  Days days;
  for (int i = 0; i < n; ++i) days.emplace_back(start + i, n == 1 ? 0 : first_index + i);
  return days;
}

TEST(LunisolarRules, ThroughTheFrame) {
  struct Case { const char* what; const char* rule; DayNumber from, to; Days days; };
  // Cut runs keep their original indices: Chanukah 2024 starts 26 December, so 1 and 2 January are
  // days 7 and 8. A Tibetan run of 8 lunar days covers 9 civil days when one lunar day is doubled.
  const Case cases[] = {
      {"Chanukah runs into January, listed once", R"({"kind": "hebrew", "month": 9, "day": 25, "days": 8})",
       g(2024, 12, 1), g(2025, 1, 31), run(g(2024, 12, 26), 8)},
      {"the window cuts a run", R"(["hebrew", 9, 25, 8])", g(2025, 1, 1), g(2025, 1, 31),
       {{g(2025, 1, 1), 7}, {g(2025, 1, 2), 8}}},
      {"a shift", R"(["hebrew", 2, 5, 1, "independence"])", g(2025, 1, 1), g(2025, 12, 31), run(g(2025, 5, 1), 1)},
      {"an unknown shift moves nothing", R"(["hebrew", 2, 5, 1, "someday"])", g(2025, 1, 1), g(2025, 12, 31),
       run(g(2025, 5, 3), 1)},
      {"Adar I only in leap years", R"({"kind": "hebrew", "month": 12, "day": 14, "adar_i": true})",
       g(2024, 1, 1), g(2025, 12, 31), run(g(2024, 2, 23), 1)},
      {"Rosh Chodesh of two days", R"({"kind": "rosh_chodesh"})", g(2024, 11, 1), g(2024, 12, 10),
       {{g(2024, 11, 1), 1}, {g(2024, 11, 2), 2}, {g(2024, 12, 1), 1}, {g(2024, 12, 2), 2}}},
      {"Rosh Chodesh, first day only", R"({"kind": "rosh_chodesh", "month": 10, "first_day_only": true})",
       g(2024, 1, 1), g(2025, 12, 31), {{g(2024, 12, 31), 0}, {g(2025, 12, 20), 0}}},
      {"Chinese", R"(["chinese", 4, 8])", g(2024, 1, 1), g(2024, 12, 31), run(g(2024, 5, 15), 1)},
      {"Chinese, outside the table", R"(["chinese", 1, 1])", g(1990, 1, 1), g(1998, 12, 31), {}},
      {"Tibetan run with a doubled day", R"(["tibetan", 1, 4, 8])", g(2021, 1, 1), g(2021, 12, 31),
       run(g(2021, 2, 15), 9)},
      {"Tibetan new year", R"({"kind": "tibetan", "month": 1, "day": 1, "days": 3})", g(2024, 1, 1),
       g(2024, 12, 31), run(g(2024, 2, 10), 3)},
  };
  // Each case names its rule and window; the label identifies a failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(evaluate(c.rule, c.from, c.to), c.days) << c.what;
  }
}

// The frame asks each kind for three or more overlapping Gregorian years;
// each date still comes once, in order.
TEST(LunisolarRules, EachYearOnceOverALongWindow) {
  const char* rules[] = {R"(["hebrew", 7, 10])", R"(["chinese", 8, 15])", R"(["tibetan", 4, 15])"};
  for (const char* rule : rules) {
    // 2000 to 2299 spans 300 Gregorian years, so exactly one date per year is expected.
    const Days days = evaluate(rule, g(2000, 1, 1), g(2299, 12, 31));
    ASSERT_EQ(days.size(), 300u) << rule;
    for (std::size_t i = 1; i < days.size(); ++i) {
      // Requiring entry i to lie in year 2000 + i rules out both duplicates and out-of-order
      // dates.
      ASSERT_EQ(jdn_to_gregorian(days[i].first).year, 2000 + static_cast<std::int32_t>(i)) << rule;
    }
  }
}

}  // namespace
}  // namespace kavra
