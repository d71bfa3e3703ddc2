// The "panchang" rule kind through the rule evaluation frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavra/prepared_event_set.hpp"
#include "kavra/rule_evaluation.hpp"

namespace kavra {
namespace {

DayNumber g(std::int32_t year, std::uint8_t month, std::uint8_t day) { return gregorian_to_jdn(year, month, day); }

// Builds one non-holiday event "f" whose panchang rule names the festival, and parses it. On
// failure it reports and returns an empty set.
PreparedEventSet festival_event(std::string_view festival) {
  const std::string text = R"({"events": [{"key": "f", "holiday": false, "rule": {"kind": "panchang", "festival": ")" +
                           std::string(festival) + R"("}}]})";
  auto set = parse_event_package(text);
  EXPECT_TRUE(set) << text;
  return set ? std::move(*set) : PreparedEventSet{};
}

using Days = std::vector<DayNumber>;

// Returns the observed days of every occurrence in [from, to], in the order the evaluation yields
// them.
Days observed(std::string_view festival, DayNumber from, DayNumber to) {
  Days days;
  for (const Occurrence& r : rule_occurrences(festival_event(festival), from, to)) {
    EXPECT_EQ(r.date, r.observed);  // no eve
    EXPECT_EQ(r.span_index, 0);     // single days
    days.push_back(r.observed);
  }
  return days;
}

TEST(PanchangRule, YearsThroughTheFrame) {
  struct Case { const char* festival; DayNumber from, to; Days days; };
  // Expected days are traced from the table. For example, vaikuntha_ekadashi has none in 2024,
  // because table year 2023's day is 22 December 2023 and 2024's is 10 January 2025. Names are
  // case-sensitive and unknown names still parse, so they just yield nothing.
  const Case cases[] = {
      {"vaisakhi", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 4, 13)}},
      {"diwali", g(2024, 1, 1), g(2025, 12, 31), {g(2024, 10, 31), g(2025, 10, 20)}},
      {"vaikuntha_ekadashi", g(2025, 1, 1), g(2025, 12, 31), {g(2025, 1, 10), g(2025, 12, 30)}},
      {"vaikuntha_ekadashi", g(2023, 1, 1), g(2023, 12, 31), {g(2023, 1, 2), g(2023, 12, 22)}},
      {"vaikuntha_ekadashi", g(2024, 1, 1), g(2024, 12, 31), {}},
      // A one-day window finds the day of the table year before.
      {"vaikuntha_ekadashi", g(2025, 1, 10), g(2025, 1, 10), {g(2025, 1, 10)}},
      // Outside the table years, and the catch-all and unknown texts.
      {"diwali", g(1999, 1, 1), g(1999, 12, 31), {}},
      {"diwali", g(2322, 1, 1), g(2322, 12, 31), {}},
      {"unknown", g(2024, 1, 1), g(2024, 12, 31), {}},
      {"Diwali", g(2024, 1, 1), g(2024, 12, 31), {}},
  };
  // A mismatch reports the festival name.
  for (const Case& c : cases) {
    EXPECT_EQ(observed(c.festival, c.from, c.to), c.days) << c.festival;
  }
}

}  // namespace
}  // namespace kavra
