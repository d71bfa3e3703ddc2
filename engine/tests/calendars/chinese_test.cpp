/*
 * Checks the Chinese calendar year table and the expansion of month-and-day rules into Gregorian
 * day spans. A table row holds the leap month (0 for none), a new-year offset and a mask of 30-day
 * months. The cases agree with the offset counting from 21 January: 1999's 26 gives 16 February.
 * The chain test ties consecutive rows together by summing their month lengths.
 */
#include "kavra/chinese.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;
using testing_support::spans_of;

std::vector<DaySpan> chinese(const ChineseRule& rule, std::int32_t year) {
  return spans_of(chinese_dates, rule, year);
}

TEST(ChineseTables, KnownRows) {
  struct Case { std::int32_t year; ChineseYearRow row; DayNumber new_year; };
  const Case cases[] = {
      {1999, {0, 26, 0x0749}, g(1999, 2, 16)}, {2001, {4, 3, 0x152B}, g(2001, 1, 24)},
      {2023, {2, 1, 0x15B2}, g(2023, 1, 22)},  {2024, {0, 20, 0x06D2}, g(2024, 2, 10)},
      {2025, {6, 8, 0x0EA5}, g(2025, 1, 29)},  {2033, {11, 10, 0x1752}, g(2033, 1, 31)},
      {2321, {7, 8, 0x14AB}, g(2321, 1, 29)},
  };
  // Each year checks both the raw row and the new-year day derived from it.
  for (const Case& c : cases) {
    EXPECT_EQ(chinese_year_row(c.year), c.row) << c.year;
    EXPECT_EQ(chinese_new_year(c.year), c.new_year) << c.year;
  }
  // Outside 1999 to 2321 there is no row.
  EXPECT_EQ(chinese_year_row(1998), std::nullopt);
  EXPECT_EQ(chinese_year_row(2322), std::nullopt);
}

// Every year's months reach the next new year exactly, no mask bit is set
// past the last month, and new years stay between 21 January and 21 February.
TEST(ChineseTables, YearsChain) {
  for (std::int32_t year = kFirstChineseYear; year <= kLastChineseYear; ++year) {
    const ChineseYearRow row = *chinese_year_row(year);
    // A leap year has 13 months, so its mask may use bits 0 to 12.
    const unsigned months = row.leap_month ? 13 : 12;
    ASSERT_LE(row.leap_month, 12) << year;
    ASSERT_LE(row.new_year_offset, 31) << year;
    ASSERT_EQ(row.month_mask >> months, 0) << year;
    // The last year has no following new year for its months to reach.
    if (year == kLastChineseYear) break;
    DayNumber day = *chinese_new_year(year);
    // Bit j set makes month j 30 days long; clear makes it 29.
    for (unsigned j = 0; j < months; ++j) day += 29 + ((row.month_mask >> j) & 1);
    ASSERT_EQ(day, *chinese_new_year(year + 1)) << year;
  }
}

TEST(ChineseRules, Dates) {
  struct Case { const char* what; ChineseRule rule; std::int32_t year; std::vector<DaySpan> spans; };
  // Rule fields are month, day and days. The year is Gregorian, so a 12th-month date can come from
  // the Chinese year that began in the previous Gregorian year, as when 2322 takes month 12 of
  // 2321.
  const Case cases[] = {
      {"4/8 of 2024", {4, 8, 1}, 2024, {{g(2024, 5, 15), 1}}},
      {"12/8 of 2024 falls in 2025", {12, 8, 1}, 2025, {{g(2025, 1, 7), 1}}},
      {"12/8 of 2023 in January 2024, of 2024 none", {12, 8, 1}, 2024, {{g(2024, 1, 18), 1}}},
      {"regular month before the leap month", {2, 19, 1}, 2023, {{g(2023, 3, 10), 1}}},
      {"month after the leap month", {3, 1, 1}, 2023, {{g(2023, 4, 20), 1}}},
      {"day 30 of a 29-day month", {7, 30, 1}, 2022, {{g(2022, 8, 26), 1}}},
      {"new year, 15 days", {1, 1, 15}, 2024, {{g(2024, 2, 10), 15}}},
      {"days 0 counts as 1", {1, 1, 0}, 2024, {{g(2024, 2, 10), 1}}},
      {"month 0", {0, 1, 1}, 2024, {}},
      {"month 13", {13, 1, 1}, 2024, {}},
      {"day 0", {1, 0, 1}, 2024, {}},
      {"before the table", {1, 1, 1}, 1998, {}},
      {"first table year", {1, 1, 1}, 1999, {{g(1999, 2, 16), 1}}},
      {"late in the last table year", {12, 8, 1}, 2322, {{chinese_month(2321, 12)->first + 7, 1}}},
      {"after the table", {1, 1, 1}, 2322, {}},
      {"far years", {1, 1, 1}, 2147483647, {}},
      {"far years before", {1, 1, 1}, -2147483647 - 1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chinese(c.rule, c.year), c.spans) << c.what;
  }
}

}  // namespace
}  // namespace kavra
