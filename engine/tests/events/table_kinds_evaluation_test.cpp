// The table-driven kinds through the rule evaluation: the records that their
// days become (spans, eves, numbering) and the years their tables cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavra/rule_evaluation.hpp"

namespace kavra {
namespace {

DayNumber g(std::int32_t year, std::uint8_t month, std::uint8_t day) { return gregorian_to_jdn(year, month, day); }

// One event (no groups, so every event is evaluated) with the given rule.
PreparedEventSet one_event(const std::string& rule) {
  const std::string text = R"({"events": [{"key": "e", "rule": )" + rule + "}]}";
  auto set = parse_event_package(text);
  EXPECT_TRUE(set) << text;
  return set ? std::move(*set) : PreparedEventSet{};
}

// (date, observed, span_index) of each record of the window.
struct Rec {
  DayNumber date, observed;
  int span;
  friend bool operator==(const Rec&, const Rec&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rec& r) {
    return os << "{" << r.date << ", " << r.observed << ", " << r.span << "}";
  }
};
using Recs = std::vector<Rec>;

Recs records(const std::string& rule, DayNumber from, DayNumber to) {
  Recs out;
  for (const Occurrence& o : rule_occurrences(one_event(rule), from, to)) {
    out.push_back({o.date, o.observed, o.span_index});
  }
  return out;
}

Recs year_records(const std::string& rule, std::int32_t year) {
  return records(rule, g(year, 1, 1), g(year, 12, 31));
}

// Single days, observed = date, span_index 0.
Recs singles(std::initializer_list<DayNumber> days) {
  Recs out;
  for (DayNumber d : days) out.push_back({d, d, 0});
  return out;
}

// The 12th of the lunar month whose 12th falls between 30 Mehr and 30 Aban:
// 14 November 2024 by Iran's record (1446/5 began on 3 November).
TEST(TableKindsEvaluation, CrescentSpansAndEves) {
  const std::string twelfth = R"({"kind": "crescent", "day": 12, "from": [7, 30], "to": [8, 30])";
  EXPECT_EQ(year_records(twelfth + "}", 2023), singles({g(2023, 10, 28)}));
  EXPECT_EQ(year_records(twelfth + "}", 2025), singles({g(2025, 11, 3)}));
  EXPECT_EQ(year_records(twelfth + R"(, "offset": 3, "eve": true})", 2024),
            (Recs{{g(2024, 11, 16), g(2024, 11, 17), 0}}));
  EXPECT_EQ(year_records(twelfth + R"(, "days": 3})", 2024),
            (Recs{{g(2024, 11, 14), g(2024, 11, 14), 1},
                  {g(2024, 11, 15), g(2024, 11, 15), 2},
                  {g(2024, 11, 16), g(2024, 11, 16), 3}}));
  // Every day of an eve run is listed a day early.
  EXPECT_EQ(year_records(twelfth + R"(, "days": 2, "eve": true})", 2024),
            (Recs{{g(2024, 11, 13), g(2024, 11, 14), 1}, {g(2024, 11, 14), g(2024, 11, 15), 2}}));
  // Outside the table: no lunar days before 10 November 1999 or after 18 February 2322.
  EXPECT_EQ(year_records(twelfth + "}", 1998), Recs{});
  EXPECT_EQ(year_records(R"(["crescent", 1, [1, 1], [12, 29]])", 2322), Recs{});
  EXPECT_EQ(year_records(R"(["crescent", 12, [8, 30], [7, 30]])", 2024), Recs{});
}

// A numbered run of `count` days from `start`.
Recs run(DayNumber start, int count) {
  Recs out;
  for (int i = 0; i < count; ++i) out.push_back({start + i, start + i, i + 1});
  return out;
}

TEST(TableKindsEvaluation, BadiKinds) {
  // The intercalary days of Badí' year 2024 fall in February 2025, those of
  // 2025 run into March 2026.
  EXPECT_EQ(year_records(R"({"kind": "badi", "month": 0})", 2025), run(g(2025, 2, 25), 4));
  EXPECT_EQ(records(R"({"kind": "badi", "month": 0})", g(2026, 1, 1), g(2026, 3, 31)), run(g(2026, 2, 25), 5));
  EXPECT_EQ(records(R"(["badi", 19, 1, 19])", g(2025, 1, 1), g(2025, 3, 31)), run(g(2025, 3, 1), 19));
  EXPECT_EQ(year_records(R"(["badi", 4, 8])", 2024), singles({g(2024, 3, 20) + 3 * 19 + 7}));
  EXPECT_EQ(records(R"({"kind": "badi", "month": 0})", g(2322, 1, 1), g(2323, 12, 31)), Recs{});
  EXPECT_EQ(year_records(R"(["badi", 20])", 2024), Recs{});

  EXPECT_EQ(year_records(R"(["badi_twin", 1])", 2024), singles({g(2024, 11, 2)}));
  EXPECT_EQ(year_records(R"(["badi_twin", 2])", 2025), singles({g(2025, 10, 23)}));
  EXPECT_EQ(year_records(R"(["badi_twin", 3])", 2024), Recs{});

  const Recs months = records(R"(["badi_months"])", g(2024, 3, 20), g(2025, 3, 1));
  ASSERT_EQ(months.size(), 19u);
  EXPECT_EQ(months.front(), singles({g(2024, 3, 20)}).front());
  EXPECT_EQ(months.back(), singles({g(2025, 3, 1)}).front());
}

TEST(TableKindsEvaluation, JapanEquinox) {
  EXPECT_EQ(year_records(R"({"kind": "japan_equinox", "season": "spring", "offset": -3, "days": 7})", 2024),
            run(g(2024, 3, 17), 7));
  EXPECT_EQ(year_records(R"(["japan_equinox", "autumn"])", 2024), singles({g(2024, 9, 22)}));
  EXPECT_EQ(year_records(R"(["japan_equinox", "autumn"])", 1999), Recs{});
  EXPECT_EQ(year_records(R"(["japan_equinox", "spring"])", 2322), Recs{});
}

}  // namespace
}  // namespace kavra
