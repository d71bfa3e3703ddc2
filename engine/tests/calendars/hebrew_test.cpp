/*
 * Checks the Hebrew calendar: year starts and lengths, conversion of dates to day numbers, rule
 * expansion with holiday shifts and Adar choices, and Rosh Chodesh spans, all against Gregorian
 * dates. Months are numbered from Nisan as 1; Tishrei, month 7, opens the year, and 12 and 13 are
 * the two Adars of a leap year. Rules are expanded per Gregorian year through
 * testing_support::spans_of, so one Gregorian year can hold dates from two Hebrew years.
 */
#include "kavra/hebrew.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;
using testing_support::spans_of;

std::vector<DaySpan> hebrew(const HebrewRule& rule, std::int32_t year) {
  return spans_of(hebrew_dates, rule, year);
}

std::vector<DaySpan> rosh_chodesh(const RoshChodeshRule& rule, std::int32_t year) {
  return spans_of(rosh_chodesh_dates, rule, year);
}

TEST(HebrewCalendar, YearStartsAndLengths) {
  EXPECT_EQ(hebrew_new_year(1), 347998);
  EXPECT_EQ(hebrew_new_year(5785), 2460587);
  EXPECT_EQ(hebrew_new_year(5785), g(2024, 10, 3));
  // Weekday 0 is Saturday, so 5 is Thursday.
  EXPECT_EQ(weekday_index(hebrew_new_year(5785)), 5);  // Thursday
  // Lengths above 380 days mark leap years, here 5782, 5784 and 5787.
  const std::int32_t lengths[] = {355, 353, 384, 355, 383, 355, 354, 385, 355, 354};
  for (std::int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(hebrew_year_length(5780 + i), lengths[i]) << 5780 + i;
    EXPECT_EQ(is_hebrew_leap_year(5780 + i), lengths[i] > 380) << 5780 + i;
  }
}

// Over a long run, every year start is on an allowed weekday (never Sunday,
// Wednesday or Friday), every year has one of the six lengths, and the month
// lengths add up to the year length.
TEST(HebrewCalendar, InvariantsOverManyYears) {
  // Weekday indexes 1, 4 and 6 are Sunday, Wednesday and Friday.
  for (std::int32_t y = 1; y <= 12000; ++y) {
    const DayNumber start = hebrew_new_year(y);
    const std::uint8_t w = weekday_index(start);
    ASSERT_TRUE(w != 1 && w != 4 && w != 6) << y;
    const std::int32_t length = hebrew_year_length(y);
    ASSERT_TRUE(is_hebrew_leap_year(y) ? (length >= 383 && length <= 385) : (length >= 353 && length <= 355)) << y;
    std::int32_t sum = 0;
    // Summing from Nisan rather than Tishrei still counts each month of the year once.
    for (std::uint8_t m = 1; m <= (is_hebrew_leap_year(y) ? 13 : 12); ++m) sum += hebrew_month_length(y, m);
    ASSERT_EQ(sum, length) << y;
    // Tishrei 1 is the year's start, and Elul 29, month 6, is its last day.
    ASSERT_EQ(hebrew_to_jdn(y, 7, 1), start) << y;
    ASSERT_EQ(hebrew_to_jdn(y, 6, 29), start + length - 1) << y;
  }
}

TEST(HebrewCalendar, DatesAndNonDates) {
  struct Case { std::int32_t y; std::uint8_t m, d; std::optional<DayNumber> day; };
  const Case cases[] = {
      {5784, 1, 15, 2460424},          // 23 April 2024
      {5784, 1, 15, g(2024, 4, 23)},
      {5784, 13, 14, g(2024, 3, 24)},  // Adar II of a leap year
      {5784, 12, 14, g(2024, 2, 23)},  // Adar I
      {5785, 13, 1, std::nullopt},     // no Adar II in a common year
      {5785, 12, 30, std::nullopt},    // Adar of a common year has 29 days
      {5785, 2, 30, std::nullopt},     // Iyar has 29 days
      {5785, 0, 1, std::nullopt},
      {5785, 1, 0, std::nullopt},
      {5785, 14, 1, std::nullopt},
      {kHebrewYearLimit + 1, 7, 1, std::nullopt},
      {-kHebrewYearLimit - 1, 7, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hebrew_to_jdn(c.y, c.m, c.d), c.day) << c.y << "/" << int(c.m) << "/" << int(c.d);
  }
  // The far ends of the range are dated without overflow, still in order.
  const auto far = hebrew_to_jdn(kHebrewYearLimit, 6, 29);
  ASSERT_TRUE(far.has_value());
  EXPECT_GT(*far, *hebrew_to_jdn(kHebrewYearLimit - 1, 6, 29));
  ASSERT_TRUE(hebrew_to_jdn(-kHebrewYearLimit, 7, 1).has_value());
}

TEST(HebrewRules, ShiftsAndAdar) {
  using S = HebrewShift;
  struct Case { const char* what; HebrewRule rule; std::int32_t year; std::vector<DaySpan> spans; };
  // Rule fields are month, day, days, shift, and a flag choosing Adar I. Without the flag, month
  // 12 means Adar II in a leap year; with it, a common year has no date. Unshifted, 27 Nisan 5784
  // is 5 May 2024, and the Shoah shift moves it to 6 May.
  const Case cases[] = {
      {"Adar II in a leap year", {12, 14, 1, {}, false}, 2024, {{g(2024, 3, 24), 1}}},
      {"Adar I", {12, 14, 1, {}, true}, 2024, {{g(2024, 2, 23), 1}}},
      {"Adar I, common year 5785", {12, 14, 1, {}, true}, 2025, {}},
      {"month 13 in common years 5785 and 5786", {13, 14, 1, {}, false}, 2025, {}},
      {"day 30 of Iyar", {2, 30, 1, {}, false}, 2024, {}},
      {"shoah Sunday", {1, 27, 1, S::Shoah, false}, 2024, {{g(2024, 5, 6), 1}}},
      {"shoah Friday", {1, 27, 1, S::Shoah, false}, 2025, {{g(2025, 4, 24), 1}}},
      {"independence Monday", {2, 5, 1, S::Independence, false}, 2024, {{g(2024, 5, 14), 1}}},
      {"independence Saturday", {2, 5, 1, S::Independence, false}, 2025, {{g(2025, 5, 1), 1}}},
      {"memorial 2024", {2, 4, 1, S::Memorial, false}, 2024, {{g(2024, 5, 13), 1}}},
      {"memorial 2025", {2, 4, 1, S::Memorial, false}, 2025, {{g(2025, 4, 30), 1}}},
      {"sabbath postponed", {5, 9, 1, S::SabbathPostponed, false}, 2022, {{g(2022, 8, 7), 1}}},
      {"thursday before", {12, 13, 1, S::ThursdayBefore, false}, 2024, {{g(2024, 3, 21), 1}}},
      {"selichot Thursday new year", {7, 1, 1, S::Selichot, false}, 2024, {{g(2024, 9, 28), 1}}},
      {"selichot Tuesday new year", {7, 1, 1, S::Selichot, false}, 2025, {{g(2025, 9, 13), 1}}},
      {"unknown shift moves nothing", {1, 27, 1, S::Unknown, false}, 2024, {{g(2024, 5, 5), 1}}},
      {"days 0 counts as 1", {7, 10, 0, {}, false}, 2024, {{g(2024, 10, 12), 1}}},
      {"two-day new year", {7, 1, 2, {}, false}, 2024, {{g(2024, 10, 3), 2}}},
      // Emitted once, by the year of its start; its later days run into 2025.
      {"Chanukah 2024", {9, 25, 8, {}, false}, 2024, {{g(2024, 12, 26), 8}}},
      {"Chanukah not again in 2025", {9, 25, 8, {}, false}, 2025, {{g(2025, 12, 15), 8}}},
      // Gregorian 2025 holds two 10 Tevet dates (5785 and 5786).
      {"two dates in one year", {10, 10, 1, {}, false}, 2025, {{g(2025, 1, 10), 1}, {g(2025, 12, 30), 1}}},
      {"beyond the year limit", {7, 1, 1, {}, false}, 2147483647, {}},
      {"before the year limit", {7, 1, 1, {}, false}, -2147483647 - 1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hebrew(c.rule, c.year), c.spans) << c.what;
  }
}

TEST(RoshChodesh, MonthFilterAndLength) {
  struct Case { const char* what; RoshChodeshRule rule; std::int32_t year; DaySpan first; };
  // Rule fields are the month and a flag that keeps only the first day. A two-day span starts on
  // day 30 of the previous month: Marheshvan 5785 starts on 1 November 2024, which is 30 Tishrei.
  const Case cases[] = {
      {"Marheshvan 5785, two days", {8, false}, 2024, {g(2024, 11, 1), 2}},
      {"Kislev 5785, two days", {9, false}, 2024, {g(2024, 12, 1), 2}},
      {"Nisan 5785, one day", {1, false}, 2025, {g(2025, 3, 30), 1}},
      {"Tevet 5785, first day only", {10, true}, 2024, {g(2024, 12, 31), 1}},
      {"Adar II in a leap year", {12, false}, 2024, {g(2024, 3, 10), 2}},
      {"Adar in a common year", {12, false}, 2025, {g(2025, 2, 28), 2}},
  };
  for (const Case& c : cases) {
    const auto spans = rosh_chodesh(c.rule, c.year);
    ASSERT_EQ(spans.size(), 1u) << c.what;
    EXPECT_EQ(spans[0], c.first) << c.what;
  }
  // Tishrei gives nothing because its first day is the new year, and month 13 needs a leap year.
  EXPECT_TRUE(rosh_chodesh({7, false}, 2024).empty());
  EXPECT_TRUE(rosh_chodesh({13, false}, 2025).empty());  // no Adar II in 5785
  EXPECT_TRUE(rosh_chodesh({}, 2147483647).empty());
  EXPECT_TRUE(rosh_chodesh({}, -2147483647 - 1).empty());
}

TEST(RoshChodesh, EveryMonthOfAYear) {
  // Each Gregorian year holds 11 to 13 month starts.
  for (std::int32_t year = 1990; year <= 2060; ++year) {
    const auto spans = rosh_chodesh({}, year);
    ASSERT_GE(spans.size(), 11u) << year;
    ASSERT_LE(spans.size(), 13u) << year;
    for (const DaySpan& s : spans) {
      ASSERT_EQ(jdn_to_gregorian(s.start).year, year);
      for (DayNumber d = s.start; d < s.start + s.days; ++d) {
        // This finds the Hebrew year that holds day d: year + 3761, or one less before that year's
        // Tishrei 1. For 2024, days before 3 October fall in 5784.
        const std::int32_t h = year + 3761 - (d < hebrew_new_year(year + 3761) ? 1 : 0);
        ASSERT_NE(d, hebrew_new_year(h)) << "new year is no new month";
      }
    }
  }
}

}  // namespace
}  // namespace kavra
