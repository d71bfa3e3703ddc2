#include "kavra/rule_evaluation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kavra {
namespace {

DayNumber g(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  return gregorian_to_jdn(year, month, day);
}

// A set of one event (no groups, so no selection) with the given rule.
PreparedEventSet one_event(std::string_view rule, std::string_view more = "",
                           std::string_view overrides = "[]") {
  const std::string text = std::string(R"({"events": [{"key": "e", "rule": )") + std::string(rule) +
                           std::string(more) + R"(}], "overrides": )" + std::string(overrides) + "}";
  auto set = parse_event_package(text);
  EXPECT_TRUE(set) << text << ": " << (set ? "" : set.error());
  return set ? std::move(*set) : PreparedEventSet{};
}

std::vector<DayNumber> observed_days(const PreparedEventSet& set, DayNumber from, DayNumber to) {
  std::vector<DayNumber> days;
  for (const Occurrence& r : rule_occurrences(set, from, to)) days.push_back(r.observed);
  return days;
}

using Days = std::vector<DayNumber>;

TEST(RuleEvaluation, SolarKindsByTable) {
  struct Case { const char* rule; DayNumber from, to; Days observed; };
  const Case cases[] = {
      // 30 Esfand only in 366-day Jalali years (1403 is one, 1402 and 1404 are not).
      {R"(["fixed", "jalali", 12, 30])", g(2023, 1, 1), g(2026, 12, 31), {g(2025, 3, 20)}},
      {R"(["fixed", "gregorian", 2, 29])", g(2023, 1, 1), g(2025, 12, 31), {g(2024, 2, 29)}},
      {R"(["fixed", "jalali", 13, 1])", g(2023, 1, 1), g(2025, 12, 31), {}},
      {R"(["nth_weekday", "gregorian", 5, "mon", -1])", g(2022, 1, 1), g(2024, 12, 31),
       {g(2022, 5, 30), g(2023, 5, 29), g(2024, 5, 27)}},
      {R"(["nth_weekday", "gregorian", 5, "mon", 0])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["nth_weekday", "gregorian", 2, "fri", 5])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["nth_weekday", "gregorian", 2, "thu", 5])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 2, 29)}},
      {R"(["nth_weekday", "gregorian", 2, "thu", -6])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["nth_weekday", "jalali", 1, "fri", 1])", g(2024, 3, 1), g(2024, 4, 30), {g(2024, 3, 22)}},
      {R"(["weekday_before", "wed", ["jalali", 1, 1, 1], true])", g(2025, 1, 1), g(2025, 12, 31),
       {g(2025, 3, 19)}},
      {R"(["weekday_before", "wed", ["jalali", 1, 1, 1], true, 4])", g(2025, 1, 1), g(2025, 12, 31),
       {g(2025, 2, 26)}},
      {R"(["weekday_before", "mon", ["gregorian", 5, 25]])", g(2026, 1, 1), g(2026, 12, 31), {g(2026, 5, 18)}},
      {R"(["weekday_before", "mon", ["gregorian", 5, 25], false, 0])", g(2024, 1, 1), g(2024, 12, 31),
       {g(2024, 5, 20)}},
      {R"(["weekday_before", "mon", ["gregorian", 5, 25, 2147483647]])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["span", "gregorian", 12, 30, 3])", g(2024, 12, 1), g(2025, 1, 31),
       {g(2024, 12, 30), g(2024, 12, 31), g(2025, 1, 1)}},
      {R"(["span", "gregorian", 12, 30, 0])", g(2024, 12, 1), g(2025, 1, 31), {}},
      {R"(["easter", 0])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 3, 31)}},
      {R"(["easter", 0, true])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 5, 5)}},
      {R"(["easter", 0, true])", g(2026, 1, 1), g(2026, 12, 31), {g(2026, 4, 12)}},
      {R"(["easter", 0])", g(2026, 1, 1), g(2026, 12, 31), {g(2026, 4, 5)}},
      {R"(["easter", 0, true])", g(2025, 1, 1), g(2025, 12, 31), {g(2025, 4, 20)}},
      {R"(["easter", -2, false, 3])", g(2024, 1, 1), g(2024, 12, 31),
       {g(2024, 3, 29), g(2024, 3, 30), g(2024, 3, 31)}},
      {R"(["easter", 57, true, 1, [6, 1]])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["easter", 2147483647])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["easter", -2147483648])", INT32_MIN, INT32_MAX, {}},
      {R"(["relative", ["gregorian", 12, 25], 1])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 12, 26)}},
      {R"(["relative", ["gregorian", 2, 30], 1])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["cycle", ["gregorian", 2024, 8, 15], 365])", g(2023, 1, 1), g(2028, 12, 31),
       {g(2023, 8, 16), g(2024, 8, 15), g(2025, 8, 15), g(2026, 8, 15), g(2027, 8, 15), g(2028, 8, 14)}},
      {R"(["cycle", ["gregorian", 2024, 8, 15], 0])", g(2023, 1, 1), g(2028, 12, 31), {}},
      {R"(["cycle", ["gregorian", 2024, 2, 30], 7])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["cycle", ["gregorian", 2024, 1, 1], 1, -5, 2])", g(2024, 1, 1), g(2024, 1, 2),
       // The run that starts on 31 December 2023 reaches into the window.
       {g(2024, 1, 1), g(2024, 1, 1), g(2024, 1, 2), g(2024, 1, 2)}},
      {R"(["catholic", "annunciation"])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 4, 8)}},
      {R"(["catholic", "annunciation"])", g(2016, 1, 1), g(2016, 12, 31), {g(2016, 4, 4)}},
      {R"(["catholic", "annunciation"])", g(2035, 1, 1), g(2035, 12, 31), {g(2035, 4, 2)}},
      {R"(["catholic", "st_joseph"])", g(2035, 1, 1), g(2035, 12, 31), {g(2035, 3, 17)}},
      {R"(["catholic", "st_joseph"])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 3, 19)}},
      {R"(["catholic", "immaculate_conception"])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 12, 9)}},
      {R"(["catholic", "holy_family"])", g(2022, 1, 1), g(2022, 12, 31), {g(2022, 12, 30)}},
      {R"(["catholic", "holy_family"])", g(2024, 1, 1), g(2024, 12, 31), {g(2024, 12, 29)}},
      // The octave's last day is a Sunday: the search includes 31 December.
      {R"(["catholic", "holy_family"])", g(2023, 1, 1), g(2023, 12, 31), {g(2023, 12, 31)}},
      {R"(["catholic", "christmas"])", g(2024, 1, 1), g(2024, 12, 31), {}},
      {R"(["lunar"])", g(2024, 1, 1), g(2024, 12, 31), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(observed_days(one_event(c.rule), c.from, c.to), c.observed) << c.rule;
  }
}

TEST(RuleEvaluation, SpanNumberingAndEves) {
  struct Case { const char* rule; DayNumber day; std::vector<std::uint8_t> span_indices; DayNumber first_date; };
  const Case cases[] = {
      {R"(["span", "gregorian", 3, 1, 1])", g(2024, 3, 1), {1}, g(2024, 3, 1)},
      {R"(["relative", ["gregorian", 3, 1], 0, 1])", g(2024, 3, 1), {0}, g(2024, 3, 1)},
      {R"(["relative", ["gregorian", 3, 1], 0, 2, true])", g(2024, 3, 1), {1, 2}, g(2024, 2, 29)},
      {R"(["fixed", "gregorian", 3, 1, true])", g(2024, 3, 1), {0}, g(2024, 2, 29)},
      {R"(["easter", 0, false, 0])", g(2024, 3, 31), {0}, g(2024, 3, 31)},
  };
  for (const Case& c : cases) {
    const auto records = rule_occurrences(one_event(c.rule), c.day - 5, c.day + 5);
    ASSERT_EQ(records.size(), c.span_indices.size()) << c.rule;
    EXPECT_EQ(records[0].date, c.first_date) << c.rule;
    EXPECT_EQ(records[0].observed, c.day) << c.rule;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].span_index, c.span_indices[i]) << c.rule;
      EXPECT_EQ(records[i].observed, records[i].date + (records[0].date < c.day ? 1 : 0)) << c.rule;
    }
  }
  // The apostles' fast: Orthodox Easter + 57 up to 11 July, 11 days in 2024.
  const auto fast = rule_occurrences(one_event(R"(["easter", 57, true, 1, [7, 11]])"), g(2024, 1, 1),
                                     g(2024, 12, 31));
  ASSERT_EQ(fast.size(), 11u);
  EXPECT_EQ(fast.front().observed, g(2024, 7, 1));
  EXPECT_EQ(fast.back().observed, g(2024, 7, 11));
  EXPECT_EQ(fast.back().span_index, 11);
  // An eve occurrence belongs to the window of its listed date only.
  const PreparedEventSet eve = one_event(R"(["fixed", "gregorian", 3, 1, true])");
  EXPECT_TRUE(rule_occurrences(eve, g(2024, 3, 1), g(2024, 3, 1)).empty());
  EXPECT_EQ(rule_occurrences(eve, g(2024, 2, 29), g(2024, 2, 29)).size(), 1u);
}

// The day-span operation: n records for n consecutive days, numbered from 1
// only when there are two or more; days beyond the supported range dropped.
TEST(RuleEvaluation, PushSpanNumbersRunsAndDropsUnsupportedDays) {
  std::vector<Occurrence> out{Occurrence{}};  // appends after what is there
  push_span(out, 7, g(2026, 3, 20), 1, true);
  push_span(out, 8, g(2026, 3, 21), 3, false);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1].event, 7u);
  EXPECT_EQ(out[1].date, g(2026, 3, 20));
  EXPECT_EQ(out[1].observed, g(2026, 3, 20));
  EXPECT_EQ(out[1].span_index, 0);
  EXPECT_EQ(out[1].holiday, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out[2 + i].observed, g(2026, 3, 21) + i);
    EXPECT_EQ(out[2 + i].date, out[2 + i].observed);
    EXPECT_EQ(out[2 + i].span_index, i + 1);
    EXPECT_EQ(out[2 + i].holiday, 0);
  }
  const DayRange range = supported_day_range();
  std::vector<Occurrence> edge;
  push_span(edge, 0, std::int64_t{range.last} - 1, 4, false);
  ASSERT_EQ(edge.size(), 2u);
  EXPECT_EQ(edge[1].observed, range.last);
  EXPECT_EQ(edge[1].span_index, 2);
}

TEST(RuleEvaluation, OverridesAndValidity) {
  const char* last_monday_of_may = R"(["nth_weekday", "gregorian", 5, "mon", -1])";
  struct Case { const char* overrides; Days observed; std::vector<std::uint8_t> moved; };
  const Case cases[] = {
      {R"([["e", ["gregorian", 2022], "move", ["gregorian", 2022, 6, 2]]])",
       {g(2021, 5, 31), g(2022, 6, 2), g(2023, 5, 29)}, {0, 1, 0}},
      {R"([["e", ["gregorian", 2022], "cancel"]])", {g(2021, 5, 31), g(2023, 5, 29)}, {0, 0}},
      {R"([["e", ["gregorian", 1990], "cancel"], ["x", ["gregorian", 2022], "cancel"]])",
       {g(2021, 5, 31), g(2022, 5, 30), g(2023, 5, 29)}, {0, 0, 0}},
      {R"([["e", ["gregorian", 2022], "move"]])", {g(2021, 5, 31), g(2022, 5, 30), g(2023, 5, 29)}, {0, 0, 0}},
      {R"([["e", ["gregorian", 2022], "move", ["gregorian", 2022, 2, 30]]])",
       {g(2021, 5, 31), g(2022, 5, 30), g(2023, 5, 29)}, {0, 0, 0}},
      // Overrides act in file order: the move then sees no record of 2022.
      {R"([["e", ["gregorian", 2022], "cancel"], ["e", ["gregorian", 2022], "move", ["gregorian", 2022, 6, 2]]])",
       {g(2021, 5, 31), g(2023, 5, 29)}, {0, 0}},
      // A Jalali year: 1401 runs from 21 March 2022 to 20 March 2023.
      {R"([["e", ["jalali", 1401], "move", ["jalali", 1401, 3, 10]]])",
       {g(2021, 5, 31), g(2022, 5, 31), g(2023, 5, 29)}, {0, 1, 0}},
      // A move into another year meets the later overrides of that year,
      // not the earlier ones.
      {R"([["e", ["gregorian", 2022], "move", ["gregorian", 2023, 1, 10]], ["e", ["gregorian", 2023], "cancel"]])",
       {g(2021, 5, 31)}, {0}},
      {R"([["e", ["gregorian", 2023], "cancel"], ["e", ["gregorian", 2022], "move", ["gregorian", 2023, 1, 10]]])",
       {g(2021, 5, 31), g(2023, 1, 10)}, {0, 1}},
      // 30 May 2022 moves into Jalali 1399, whose move then takes it (and
      // 25 May 2020, of the same Jalali year) to 1 July 2022.
      {R"([["e", ["gregorian", 2022], "move", ["gregorian", 2021, 1, 4]],
           ["e", ["jalali", 1399], "move", ["gregorian", 2022, 7, 1]]])",
       {g(2022, 7, 1), g(2021, 5, 31), g(2022, 7, 1), g(2023, 5, 29)}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const auto records =
        rule_occurrences(one_event(last_monday_of_may, "", c.overrides), g(2021, 1, 1), g(2023, 12, 31));
    Days observed;
    std::vector<std::uint8_t> moved;
    for (const Occurrence& r : records) {
      observed.push_back(r.observed);
      moved.push_back(r.moved);
      EXPECT_EQ(r.date, r.observed);
    }
    EXPECT_EQ(observed, c.observed) << c.overrides;
    EXPECT_EQ(moved, c.moved) << c.overrides;
  }
  // A moved span moves whole.
  const auto span = rule_occurrences(
      one_event(R"(["span", "gregorian", 3, 1, 2])", "",
                R"([["e", ["gregorian", 2024], "move", ["gregorian", 2024, 3, 10]]])"),
      g(2024, 1, 1), g(2024, 12, 31));
  ASSERT_EQ(span.size(), 2u);
  EXPECT_EQ(span[1].observed, g(2024, 3, 11));
  EXPECT_EQ(span[1].span_index, 2);

  // Every event with the key takes the override, and a set whose overrides
  // were changed by hand after preparation is evaluated with them.
  auto twins = parse_event_package(R"({"events": [{"key": "e", "rule": ["fixed", "gregorian", 1, 1]},
      {"key": "f", "rule": ["fixed", "gregorian", 1, 2]}, {"key": "e", "rule": ["fixed", "gregorian", 1, 3]}],
      "overrides": [["e", ["gregorian", 2024], "cancel"]]})");
  ASSERT_TRUE(twins) << twins.error();
  EXPECT_EQ(observed_days(*twins, g(2024, 1, 1), g(2024, 1, 31)), (Days{g(2024, 1, 2)}));
  twins->overrides.push_back({"f", {Calendar::Gregorian, 2024}, Action::Cancel, std::nullopt});
  EXPECT_EQ(observed_days(*twins, g(2024, 1, 1), g(2024, 1, 31)), Days{});

  const PreparedEventSet valid = one_event(R"(["fixed", "gregorian", 1, 1])",
                                           R"(, "valid_from": ["gregorian", 1950], "valid_to": ["jalali", 1329])");
  EXPECT_EQ(observed_days(valid, g(1949, 1, 1), g(1952, 12, 31)), (Days{g(1950, 1, 1), g(1951, 1, 1)}));
}

// Chains of overrides of one event: each acts, in file order, on the records
// that lie in its year when its turn comes, wherever earlier moves took them.
TEST(RuleEvaluation, OverrideChainsActInFileOrderWhereverMovesTookTheRecords) {
  struct Day { DayNumber observed; std::uint8_t holiday, moved, span_index; };
  struct Case { const char* name; const char* rule; const char* overrides; std::vector<Day> days; };
  const char* march_10 = R"(["fixed", "gregorian", 3, 10])";
  const char* december_31 = R"(["fixed", "gregorian", 12, 31])";
  const Case cases[] = {
      {"a chain of moves within the year ends at the last one", march_10,
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2024, 3, 20]],
           ["e", ["gregorian", 2024], "move", ["gregorian", 2024, 4, 5]],
           ["e", ["gregorian", 2024], "move", ["gregorian", 2024, 4, 1]]])",
       {{g(2024, 4, 1), 0, 1, 0}, {g(2025, 3, 10), 0, 0, 0}}},
      {"a span moved over a month end keeps its days and numbers", R"(["span", "gregorian", 3, 30, 3])",
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2024, 4, 29]]])",
       {{g(2024, 4, 29), 0, 1, 1}, {g(2024, 4, 30), 0, 1, 2}, {g(2024, 5, 1), 0, 1, 3},
        {g(2025, 3, 30), 0, 0, 1}, {g(2025, 3, 31), 0, 0, 2}, {g(2025, 4, 1), 0, 0, 3}}},
      {"set_holiday after a move marks the moved day", march_10,
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2024, 6, 1]],
           ["e", ["gregorian", 2024], "set_holiday"]])",
       {{g(2024, 6, 1), 1, 1, 0}, {g(2025, 3, 10), 0, 0, 0}}},
      {"set_holiday before a move travels with the day", march_10,
       R"([["e", ["gregorian", 2024], "set_holiday"],
           ["e", ["gregorian", 2024], "move", ["gregorian", 2024, 6, 1]]])",
       {{g(2024, 6, 1), 1, 1, 0}, {g(2025, 3, 10), 0, 0, 0}}},
      {"set_holiday of the year left behind misses the moved day", march_10,
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2025, 6, 1]],
           ["e", ["gregorian", 2024], "set_holiday"]])",
       {{g(2025, 3, 10), 0, 0, 0}, {g(2025, 6, 1), 0, 1, 0}}},
      {"a move over the year end meets the new year's later overrides only", december_31,
       R"([["e", ["gregorian", 2025], "unset_holiday"],
           ["e", ["gregorian", 2024], "set_holiday"],
           ["e", ["gregorian", 2024], "move", ["gregorian", 2025, 1, 2]],
           ["e", ["gregorian", 2025], "set_holiday"]])",
       {{g(2025, 1, 2), 1, 1, 0}, {g(2025, 12, 31), 1, 0, 0}}},
      {"an earlier override of the year moved into does not act", december_31,
       R"([["e", ["gregorian", 2025], "set_holiday"],
           ["e", ["gregorian", 2024], "move", ["gregorian", 2025, 1, 2]]])",
       {{g(2025, 1, 2), 0, 1, 0}, {g(2025, 12, 31), 1, 0, 0}}},
      {"moves hand a day on from year to year and back", march_10,
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2025, 1, 5]],
           ["e", ["gregorian", 2025], "move", ["gregorian", 2026, 2, 1]],
           ["e", ["gregorian", 2026], "move", ["gregorian", 2024, 5, 5]],
           ["e", ["gregorian", 2024], "set_holiday"]])",
       // Each year's day on its own: 2024's goes to 5 Jan 2025, where 2025's
       // move takes it into 2026, whose move brings it back to 2024 in time
       // for its set_holiday; 2025's and 2026's days join it there.
       {{g(2024, 5, 5), 1, 1, 0}, {g(2024, 5, 5), 1, 1, 0}, {g(2024, 5, 5), 1, 1, 0}}},
      {"a cancel after a move takes the moved day", march_10,
       R"([["e", ["gregorian", 2024], "move", ["gregorian", 2025, 1, 5]],
           ["e", ["gregorian", 2025], "cancel"],
           ["e", ["gregorian", 2025], "move", ["gregorian", 2025, 8, 8]]])",
       {}},
      {"a Jalali year's move meets its Gregorian overrides after it", march_10,
       R"([["e", ["jalali", 1402], "move", ["jalali", 1403, 1, 1]],
           ["e", ["gregorian", 2024], "set_holiday"]])",
       // 10 Mar 2024 lies in Jalali 1402; 1 Farvardin 1403 is 20 Mar 2024.
       {{g(2024, 3, 20), 1, 1, 0}, {g(2025, 3, 10), 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Day> days;
    for (const Occurrence& r : rule_occurrences(one_event(c.rule, "", c.overrides), g(2024, 1, 1), g(2025, 12, 31)))
      days.push_back({r.observed, r.holiday, r.moved, r.span_index});
    std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.observed < b.observed; });
    ASSERT_EQ(days.size(), c.days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(days[i].observed, c.days[i].observed) << i;
      EXPECT_EQ(days[i].holiday, c.days[i].holiday) << i;
      EXPECT_EQ(days[i].moved, c.days[i].moved) << i;
      EXPECT_EQ(days[i].span_index, c.days[i].span_index) << i;
    }
  }

  // Thousands of alternating moves and holiday changes of one day: the
  // last move places it, the last holiday change after it marks it.
  std::string overrides = "[";
  DayNumber last_target = 0;
  for (int i = 0; i < 4000; ++i) {
    const int day = 1 + (i / 2) % 28;
    if (i != 0) overrides += ",";
    if (i % 2 == 0) {
      overrides += R"(["e", ["gregorian", 2024], "move", ["gregorian", 2024, 4, )" + std::to_string(day) + "]]";
      last_target = g(2024, 4, static_cast<std::uint8_t>(day));
    } else {
      overrides += i % 4 == 1 ? R"(["e", ["gregorian", 2024], "set_holiday"])" : R"(["e", ["gregorian", 2024], "unset_holiday"])";
    }
  }
  overrides += "]";
  const auto records = rule_occurrences(one_event(march_10, "", overrides), g(2024, 1, 1), g(2024, 12, 31));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].observed, last_target);
  EXPECT_EQ(records[0].holiday, 0);  // 3999 % 4 == 3: unset_holiday came last
  EXPECT_EQ(records[0].moved, 1);
}

TEST(RuleEvaluation, HolidaysLevelsAndSelection) {
  const std::string text = R"({"events": [
      {"key": "a", "rule": ["fixed", "gregorian", 1, 1], "holiday": true, "importance": 2},
      {"key": "b", "rule": ["fixed", "gregorian", 1, 2], "importance": 3},
      {"key": "c", "rule": ["span", "gregorian", 1, 3, 2], "importance": 2},
      {"key": "d", "rule": ["lunar"]}],
    "overrides": [["b", ["gregorian", 2024], "set_holiday"], ["a", ["gregorian", 2024], "unset_holiday"]]})";
  auto set = parse_event_package(text);
  ASSERT_TRUE(set) << set.error();
  struct Expect { std::uint32_t event; std::uint8_t holiday, level; };
  const auto check = [&](const PreparedEventSet& s, std::int32_t year, std::vector<Expect> expected) {
    const auto records = rule_occurrences(s, g(year, 1, 1), g(year, 1, 10));
    ASSERT_EQ(records.size(), expected.size()) << year;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].event, expected[i].event) << year << " " << i;
      EXPECT_EQ(records[i].holiday, expected[i].holiday) << year << " " << i;
      EXPECT_EQ(records[i].level, expected[i].level) << year << " " << i;
    }
  };
  // No selection: the event's own holiday flag and importance.
  check(*set, 2023, {{0, 1, 1}, {1, 0, 3}, {2, 0, 2}, {2, 0, 2}});
  check(*set, 2024, {{0, 0, 2}, {1, 1, 1}, {2, 0, 2}, {2, 0, 2}});

  // A selection: days off come from the groups' members only.
  const std::string grouped = text.substr(0, text.size() - 1) +
      R"(, "groups": [{"key": "g", "events": [{"event": "a"}, {"event": "c", "day_off": [2], "level": 5}]}]})";
  auto selected = parse_event_package(grouped);
  ASSERT_TRUE(selected) << selected.error();
  select_events(*selected, {"g"}, {});
  check(*selected, 2023, {{0, 0, 2}, {2, 0, 5}, {2, 1, 1}});
  select_events(*selected, {}, {"b"});
  check(*selected, 2023, {{1, 0, 1}});
  select_events(*selected, {}, {});
  check(*selected, 2023, {});
}

TEST(RuleEvaluation, WholeIntegerWindowWalksOnlySupportedYears) {
  const auto records = rule_occurrences(one_event(R"(["fixed", "gregorian", 6, 1])"), INT32_MIN, INT32_MAX);
  ASSERT_FALSE(records.empty());
  EXPECT_GE(records.front().observed, kFirstSupportedDay);
  EXPECT_LE(records.back().observed, kLastSupportedDay);
  EXPECT_EQ(records.size(), 3798u - 560u + 1u);  // 1 June 560 .. 1 June 3798
}

// The records of `set` whose observed day meets its event's validity, from
// the same set read without any validity: what evaluating every loop year
// and then dropping the records that fail it gives.
std::vector<Occurrence> valid_records_of(const PreparedEventSet& set, const PreparedEventSet& unbounded,
                                         DayNumber from, DayNumber to) {
  std::vector<Occurrence> kept;
  for (const Occurrence& r : rule_occurrences(unbounded, from, to)) {
    const EventDef& def = set.events[r.event];
    if (def.valid_from && jdn_to_date(def.valid_from->calendar, r.observed) < def.valid_from->year) continue;
    if (def.valid_to && jdn_to_date(def.valid_to->calendar, r.observed) > def.valid_to->year) continue;
    kept.push_back(r);
  }
  return kept;
}

// The set read from `text`, and the same without validity; neither has overrides.
std::pair<PreparedEventSet, PreparedEventSet> with_and_without_validity(std::string_view text) {
  auto set = read_event_set(text);
  EXPECT_TRUE(set) << (set ? "" : set.error());
  if (!set) return {};
  set->overrides.clear();
  EventSet unbounded = *set;
  for (EventDef& e : unbounded.events) {
    e.valid_from.reset();
    e.valid_to.reset();
  }
  return {prepare_event_set(std::move(*set), {}), prepare_event_set(std::move(unbounded), {})};
}

// Validity is met by the observed day; the loop years none of whose records
// can meet it are not evaluated. Runs of lunar rules that end in the next
// Gregorian year, on the eve, far from their lunar day, and validity in
// either calendar, bounded on one side or both, give what evaluating every
// year would, over windows up to single days at each year's turn.
TEST(RuleEvaluation, LunarRulesOutsideTheirValidYearsAsIfEveryYearWereEvaluated) {
  std::string text = R"({"events": [)"
      R"({"key": "b", "rule": ["crescent", 1, [9, 25], [10, 30], 0, 20, true], "valid_from": ["jalali", 1410], "valid_to": ["jalali", 1410]},)"
      R"({"key": "c", "rule": ["crescent", 5, [1, 1], [12, 29], -300], "valid_to": ["gregorian", 2029]},)"
      R"({"key": "d", "rule": ["crescent", 29, [12, 1], [12, 29], 3, 2], "valid_from": ["jalali", 1405], "valid_to": ["gregorian", 2027]},)"
      R"({"key": "e", "rule": ["crescent", 9, [1, 1], [1, 29]], "valid_from": ["jalali", 1379], "valid_to": ["jalali", 1381]})";
  // Runs of 255 days from the lunar day 10 that falls between 1 and 30
  // Dey (22 December to 20 January): in some years they start in
  // December and are valid only from the next year on.
  for (int year = 2000; year <= 2034; ++year) {
    text += R"(, {"key": "a)" + std::to_string(year) + R"(", "rule": ["crescent", 10, [10, 1], [10, 30], 0, 255], "valid_from": ["gregorian", )" +
            std::to_string(year) + "]}";
  }
  text += R"(], "overrides": []})";
  const auto [set, unbounded] = with_and_without_validity(text);
  ASSERT_EQ(set.events.size(), 39u);
  std::size_t found = 0;
  for (std::int32_t year = 1998; year <= 2034; ++year) {
    SCOPED_TRACE(year);
    const auto whole = rule_occurrences(set, g(year, 1, 1), g(year, 12, 31));
    EXPECT_EQ(whole, valid_records_of(set, unbounded, g(year, 1, 1), g(year, 12, 31)));
    found += whole.size();
    for (const DayNumber day : {g(year, 1, 1), g(year, 3, 20), g(year, 3, 21), g(year, 12, 31)}) {
      EXPECT_EQ(rule_occurrences(set, day, day), valid_records_of(set, unbounded, day, day));
    }
  }
  EXPECT_GT(found, 300u);  // each rule has records in the windows
}

// The same for the built-in data, whose lunar holidays are read as one rule
// for each run of two or three Jalali years.
TEST(RuleEvaluation, BuiltinLunarRulesOutsideTheirValidYearsAsIfEveryYearWereEvaluated) {
  const auto [set, unbounded] = with_and_without_validity(builtin_events_text());
  ASSERT_GT(set.events.size(), 2000u);
  for (std::int32_t year = 1998; year <= 2326; ++year) {
    SCOPED_TRACE(year);
    EXPECT_EQ(rule_occurrences(set, g(year, 1, 1), g(year, 12, 31)),
              valid_records_of(set, unbounded, g(year, 1, 1), g(year, 12, 31)));
    if (year % 5 == 0) {
      EXPECT_EQ(rule_occurrences(set, g(year, 3, 20), g(year, 3, 21)),
                valid_records_of(set, unbounded, g(year, 3, 20), g(year, 3, 21)));
    }
  }
}

}  // namespace
}  // namespace kavra
