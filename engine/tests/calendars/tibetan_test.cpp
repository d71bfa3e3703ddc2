#include "kavra/tibetan.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;
using testing_support::spans_of;

std::vector<DaySpan> tibetan(const TibetanRule& rule, std::int32_t year) {
  return spans_of(tibetan_dates, rule, year);
}

TEST(TibetanCalendar, Dates) {
  struct Case { std::int32_t y; std::uint8_t m, d; std::optional<DayNumber> day; };
  const Case cases[] = {
      {2024, 1, 1, g(2024, 2, 10)},
      {2024, 4, 15, g(2024, 5, 23)},
      {2019, 4, 15, g(2019, 6, 17)},
      {2024, 1, 15, g(2024, 2, 24)},
      // The 14th of month 2 of 2024 is doubled: its first day is taken.
      {2024, 2, 14, g(2024, 3, 23)},
      {2024, 2, 15, g(2024, 3, 25)},
      // The 4th is skipped: it falls on the day that bears the 3rd.
      {2024, 2, 3, g(2024, 3, 13)},
      {2024, 2, 4, g(2024, 3, 13)},
      {2024, 2, 5, g(2024, 3, 14)},
      // Month 6 of 2024 occurs twice; the number names the first.
      {2024, 6, 1, g(2024, 7, 6)},
      {2024, 0, 1, std::nullopt},
      {2024, 13, 1, std::nullopt},
      {2024, 1, 0, std::nullopt},
      {2024, 1, 31, std::nullopt},
      // Years whose days leave 32 bits.
      {2147483647, 1, 1, std::nullopt},
      {-2147483647 - 1, 1, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tibetan_to_jdn(c.y, c.m, c.d), c.day) << c.y << "/" << int(c.m) << "/" << int(c.d);
  }
  // The second sixth month of 2024 begins the day after the first ends.
  EXPECT_EQ(*tibetan_true_date(30, tibetan_month_count(2024, 6)) + 1, g(2024, 8, 5));
  EXPECT_EQ(tibetan_month_count(2024, 7) - tibetan_month_count(2024, 6), 2);
  EXPECT_EQ(tibetan_true_date(1, kTibetanMonthCountLimit + 1), std::nullopt);
}

TEST(TibetanCalendar, NewYears) {
  struct Case { std::int32_t y; DayNumber day; };
  const Case cases[] = {
      {2024, g(2024, 2, 10)}, {2025, g(2025, 2, 28)}, {2022, g(2022, 3, 3)}, {2021, g(2021, 2, 12)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tibetan_new_year(c.y), c.day) << c.y;
    EXPECT_EQ(tibetan({1, 1, 1}, c.y), (std::vector<DaySpan>{{c.day, 1}})) << c.y;
  }
}

// Losar (1/1, Phugpa tradition) as published, 2000 to 2030.
// Source: the table of Losar dates in the English Wikipedia article "Losar";
// its entries for 2009 and 2010 agree with archive-z.williams.edu/more-on-time,
// 2017 with tastetibet.com ("Gearing up for New Year again"), 2022 with the
// Los Angeles Times of 27 March 2022 ("Losar and calendar a millennium
// tradition") and 2021 to 2025 with excelnotes.com/losar.
TEST(TibetanCalendar, PublishedLosar2000To2030) {
  struct Losar { std::int32_t year; std::uint8_t month, day; };
  const Losar published[] = {
      {2000, 2, 6}, {2001, 2, 24}, {2002, 2, 13}, {2003, 3, 3}, {2004, 2, 21}, {2005, 2, 9},
      {2006, 2, 28}, {2007, 2, 18}, {2008, 2, 7}, {2009, 2, 25}, {2010, 2, 14}, {2011, 3, 5},
      {2012, 2, 22}, {2013, 2, 11}, {2014, 3, 2}, {2015, 2, 19}, {2016, 2, 9}, {2017, 2, 27},
      {2018, 2, 16}, {2019, 2, 5}, {2020, 2, 24}, {2021, 2, 12}, {2022, 3, 3}, {2023, 2, 21},
      {2024, 2, 10}, {2025, 2, 28}, {2026, 2, 18}, {2027, 2, 7}, {2028, 2, 26}, {2029, 2, 14},
      {2030, 3, 5},
  };
  for (const Losar& l : published) {
    EXPECT_EQ(tibetan_new_year(l.year), g(l.year, l.month, l.day)) << l.year;
  }
}

// Consecutive lunar days end on consecutive civil days, or on the same day
// (the later one is skipped), or two days apart (doubled): never otherwise.
TEST(TibetanCalendar, LunarDaysAdvanceByZeroToTwoDays) {
  const std::int64_t first = tibetan_month_count(1900, 1), last = tibetan_month_count(2400, 12);
  std::int64_t previous = *tibetan_true_date(30, first - 1);
  for (std::int64_t n = first; n <= last; ++n) {
    for (std::uint8_t d = 1; d <= 30; ++d) {
      const std::int64_t t = *tibetan_true_date(d, n);
      ASSERT_GE(t - previous, 0) << n << "/" << int(d);
      ASSERT_LE(t - previous, 2) << n << "/" << int(d);
      previous = t;
    }
  }
}

TEST(TibetanRules, Spans) {
  struct Case { const char* what; TibetanRule rule; std::int32_t year; std::vector<DaySpan> spans; };
  const Case cases[] = {
      {"8 lunar days, plain", {1, 4, 8}, 2024, {{g(2024, 2, 13), 8}}},
      {"8 lunar days with a doubled day", {1, 4, 8}, 2021, {{g(2021, 2, 15), 9}}},
      {"8 lunar days with a skipped day", {1, 4, 8}, 2026, {{g(2026, 2, 21), 7}}},
      {"new year, three days", {1, 1, 3}, 2024, {{g(2024, 2, 10), 3}}},
      {"days 0 counts as 1", {4, 15, 0}, 2024, {{g(2024, 5, 23), 1}}},
      {"first of the two sixth months", {6, 1, 1}, 2024, {{g(2024, 7, 6), 1}}},
      {"a skipped day alone", {2, 4, 1}, 2024, {{g(2024, 3, 13), 1}}},
      {"a doubled day alone spans both", {2, 14, 1}, 2024, {{g(2024, 3, 23), 1}}},
      {"run capped at day 30", {2, 28, 10}, 2024, {{*tibetan_to_jdn(2024, 2, 28), static_cast<std::uint8_t>(*tibetan_to_jdn(2024, 2, 30) - *tibetan_to_jdn(2024, 2, 28) + 1)}}},
      {"month 13", {13, 1, 1}, 2024, {}},
      {"day 31", {1, 31, 1}, 2024, {}},
      {"day 0", {1, 0, 1}, 2024, {}},
      {"far year", {1, 1, 1}, -2147483647 - 1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tibetan(c.rule, c.year), c.spans) << c.what;
  }
}

}  // namespace
}  // namespace kavra
