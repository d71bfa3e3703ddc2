/*
 * Tests the Badí' tables and conversions, expressed as Gregorian day numbers through g(). The
 * tests cover table samples and value ranges, the Naw-Rúz lookup and its year limits, and month
 * and day to day number. They also cover spans for intercalary days and months, the Twin Holy
 * Birthdays and the lists of month first days. Years at and beyond both table edges must give
 * nullopt or shortened results.
 */
#include "kavra/badi.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace kavra {
namespace {

// Shorthand so that expectations read as Gregorian calendar dates.
DayNumber g(std::int32_t y, std::uint8_t m, std::uint8_t d) { return gregorian_to_jdn(y, m, d); }

TEST(BadiTables, SamplesAndRanges) {
  // Index i of each table stands for Gregorian year 2015 + i. The << operand labels a failing
  // check with that year.
  const std::uint8_t naw_ruz_2015[] = {21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21};
  const std::uint16_t twin_2015[] = {237, 226, 215, 233, 222, 212, 231, 219, 209, 227, 216, 234};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(badi_naw_ruz_days[i], naw_ruz_2015[i]) << 2015 + i;
    EXPECT_EQ(badi_twin_days[i], twin_2015[i]) << 2015 + i;
  }
  const std::uint8_t naw_ruz_2317[] = {21, 21, 22, 21, 21};
  // Indices 302 to 306 stand for years 2317 to 2321, the tables' last entries.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(badi_naw_ruz_days[302 + i], naw_ruz_2317[i]) << 2317 + i;
  // Bounds every entry of both tables, not only the sampled ones.
  const auto [n_lo, n_hi] = std::minmax_element(badi_naw_ruz_days.begin(), badi_naw_ruz_days.end());
  const auto [t_lo, t_hi] = std::minmax_element(badi_twin_days.begin(), badi_twin_days.end());
  EXPECT_EQ(*n_lo, 19);
  EXPECT_EQ(*n_hi, 22);
  EXPECT_EQ(*t_lo, 206);
  EXPECT_EQ(*t_hi, 237);
}

// The Naw-Rúz days the Bahá'í World Centre published for 2015-2064, one
// digit a year: the March day minus 20.
TEST(BadiTables, PublishedNawRuz2015To2064) {
  // Each character is checked as 20 plus its digit value, one character per year from 2015.
  constexpr std::string_view published = "10011001100110001000100010001000100010001000000000";
  for (std::size_t i = 0; i < published.size(); ++i) {
    EXPECT_EQ(badi_naw_ruz_days[i], 20 + (published[i] - '0')) << 2015 + i;
  }
}

TEST(BadiNawRuz, DaysAndLimits) {
  EXPECT_EQ(badi_naw_ruz(2015), g(2015, 3, 21));
  EXPECT_EQ(badi_naw_ruz(2024), g(2024, 3, 20));
  EXPECT_EQ(badi_naw_ruz(2025), g(2025, 3, 20));
  EXPECT_EQ(badi_naw_ruz(2026), g(2026, 3, 21));
  // Years just outside the table and the extreme int32 values must all give nullopt.
  EXPECT_EQ(badi_naw_ruz(2014), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(2322), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(INT32_MIN), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(INT32_MAX), std::nullopt);
}

TEST(BadiDateToJdn, MonthsDaysAndLimits) {
  struct Case { std::int32_t year; std::uint8_t month, day; std::optional<DayNumber> want; };
  // In 2024, month 18 day 19 is 2025-02-24 and month 19 day 1 is 2025-03-01; the days between are
  // intercalary (see badi_span below). Days 0 and 20 and months 0 and 20 are rejected. 2321's 19th
  // month would fall past the table, so it also gives nullopt.
  const Case cases[] = {
      {2024, 1, 1, g(2024, 3, 20)},   {2024, 2, 1, g(2024, 4, 8)},    {2024, 18, 19, g(2025, 2, 24)},
      {2024, 19, 1, g(2025, 3, 1)},   {2024, 19, 19, g(2025, 3, 19)}, {2025, 19, 1, g(2026, 3, 2)},
      {2024, 1, 0, std::nullopt},     {2024, 1, 20, std::nullopt},    {2024, 0, 1, std::nullopt},
      {2024, 20, 1, std::nullopt},    {2321, 18, 19, g(2321, 3, 21) + 341},
      {2321, 19, 1, std::nullopt},    {2014, 1, 1, std::nullopt},     {INT32_MAX, 19, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    // Unary + prints the uint8_t fields as numbers rather than characters.
    EXPECT_EQ(badi_date_to_jdn(c.year, c.month, c.day), c.want) << c.year << "/" << +c.month << "/" << +c.day;
  }
}

TEST(BadiSpan, IntercalaryDaysAndMonths) {
  // Month 0 selects the intercalary days. 2024 has 4 (25 to 28 February), while 2025 has 5, since
  // month 19 of 2025 starts on 2026-03-02.
  EXPECT_EQ(badi_span(2024, {0, 1, 1}), (DaySpan{g(2025, 2, 25), 4}));
  EXPECT_EQ(badi_span(2025, {0, 7, 9}), (DaySpan{g(2026, 2, 25), 5}));  // day and days unused
  EXPECT_EQ(badi_span(2320, {0, 1, 1})->start, g(2320, 3, 21) + 342);
  EXPECT_EQ(badi_span(2321, {0, 1, 1}), std::nullopt);
  EXPECT_EQ(badi_span(2024, {19, 1, 19}), (DaySpan{g(2025, 3, 1), 19}));
  // Month 4 day 8 lies 3 * 19 + 7 days after Naw-Rúz 2024, and days 0 yields a one-day span.
  EXPECT_EQ(badi_span(2024, {4, 8, 0}), (DaySpan{g(2024, 3, 20) + 3 * 19 + 7, 1}));  // days 0 counts as 1
  EXPECT_EQ(badi_span(2024, {20, 1, 1}), std::nullopt);
  EXPECT_EQ(badi_span(2024, {1, 20, 1}), std::nullopt);
  EXPECT_EQ(badi_span(2014, {1, 1, 1}), std::nullopt);
  // Every year's intercalary days fill the gap between the 18th and 19th months.
  for (std::int32_t year = kBadiFirstYear; year < kBadiLastYear; ++year) {
    const auto span = badi_span(year, {0, 1, 1});
    ASSERT_TRUE(span) << year;
    EXPECT_TRUE(span->days == 4 || span->days == 5) << year;
    EXPECT_EQ(span->start, *badi_date_to_jdn(year, 18, 19) + 1) << year;
    EXPECT_EQ(span->start + span->days, *badi_date_to_jdn(year, 19, 1)) << year;
  }
}

TEST(BadiTwin, FirstAndSecondDay) {
  struct Case { std::int32_t year; std::uint8_t day; std::optional<DayNumber> want; };
  const Case cases[] = {
      {2024, 1, g(2024, 11, 2)},  {2024, 2, g(2024, 11, 3)},  {2025, 1, g(2025, 10, 22)},
      {2025, 2, g(2025, 10, 23)}, {2015, 1, g(2015, 11, 13)}, {2015, 2, g(2015, 11, 14)},
      {2024, 3, std::nullopt},    {2024, 0, std::nullopt},    {2322, 1, std::nullopt},
      {2321, 1, g(2321, 3, 21) + badi_twin_days[306]},
  };
  for (const Case& c : cases) EXPECT_EQ(badi_twin_date(c.year, {c.day}), c.want) << c.year << " " << +c.day;
}

TEST(BadiMonths, NineteenFirstDays) {
  const DayList<19> firsts = badi_month_dates(2024, {1});
  ASSERT_EQ(firsts.size(), 19u);
  EXPECT_EQ(firsts[0], g(2024, 3, 20));
  EXPECT_EQ(firsts[17], g(2024, 3, 20) + 17 * 19);
  EXPECT_EQ(firsts[18], g(2025, 3, 1));
  EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end()));
  // 2321 keeps only 18 month starts within the table, and months 0 and 20 give none.
  EXPECT_EQ(badi_month_dates(2321, {1}).size(), 18u);
  EXPECT_EQ(badi_month_dates(2024, {20}).size(), 0u);
  EXPECT_EQ(badi_month_dates(2024, {0}).size(), 0u);
  // Year 2014 has only its 19th month, which ends on the eve of Naw-Rúz 2015.
  const DayList<19> year_2014 = badi_month_dates(2014, {1});
  ASSERT_EQ(year_2014.size(), 1u);
  EXPECT_EQ(year_2014[0], g(2015, 3, 2));
  EXPECT_EQ(badi_month_dates(2013, {1}).size(), 0u);
}

}  // namespace
}  // namespace kavra
