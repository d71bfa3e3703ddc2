/*
 * Checks calendar arithmetic over the Jalali and Gregorian calendars: leap years, day of year,
 * adding months, intervals between two days, the 42-cell month grid, and the zodiac sign of a
 * Jalali month. Each function takes a Calendar and day numbers. Failures come back as errors whose
 * kind is checked; most are OutOfRange at the ends of the supported day range.
 */
#include "kavra/date_arithmetic.hpp"

#include <gtest/gtest.h>

namespace kavra {
namespace {

constexpr Calendar J = Calendar::Jalali;
constexpr Calendar G = Calendar::Gregorian;

// Shorthands that convert dates to day numbers without range checks.
DayNumber greg(std::int32_t y, std::uint8_t m, std::uint8_t d) { return gregorian_to_jdn(y, m, d); }
DayNumber jal(std::int32_t y, std::uint8_t m, std::uint8_t d) { return jalali_to_jdn(y, m, d); }

TEST(DateArithmetic, LeapYearsAndDayOfYear) {
  EXPECT_TRUE(is_leap_year(J, 1403));
  EXPECT_FALSE(is_leap_year(J, 1404));
  EXPECT_FALSE(is_leap_year(J, 1502));  // the table, not the arithmetic
  EXPECT_TRUE(is_leap_year(J, 1503));
  EXPECT_FALSE(is_leap_year(G, 1900));
  EXPECT_TRUE(is_leap_year(G, 2000));
  EXPECT_TRUE(is_leap_year(G, -4));
  is_leap_year(J, INT32_MAX);  // any year: must not overflow
  is_leap_year(J, INT32_MIN);

  EXPECT_EQ(*day_of_year(J, 2460755), 366);  // 30 Esfand 1403
  // Six 31-day months come before Mehr, so its first day is 6 × 31 + 1 = 187.
  EXPECT_EQ(*day_of_year(J, jal(1403, 7, 1)), 187);
  EXPECT_EQ(*day_of_year(G, greg(2024, 12, 31)), 366);
  // In a common year this is 31 + 28 + 1 = 60.
  EXPECT_EQ(*day_of_year(G, greg(2023, 3, 1)), 60);
  // This is the day before the first Jalali day that converts.
  EXPECT_EQ(day_of_year(J, 1925674).error().kind, DateErrorKind::OutOfRange);
  // Gregorian accepts any day number, even the ends of the 32-bit range,
  // where 1 January's day number would not fit in 32 bits.
  for (const DayNumber edge : {INT32_MIN, INT32_MAX - 400}) {
    const std::int32_t first = *day_of_year(G, edge);
    ASSERT_TRUE(first >= 1 && first <= 366) << edge;
    // Counting on, day by day, to the end of that year and into the next.
    DayNumber day = edge;
    // The loop keeps running while the expected count is 1, so an edge that is itself 1 January
    // still counts on. It stops at the next day numbered 1, and the check inside guards against a
    // year longer than 366 days.
    for (std::int32_t expected = first; expected == 1 || *day_of_year(G, day) != 1; ++day, ++expected) {
      ASSERT_EQ(*day_of_year(G, day), expected) << day;
      if (expected > 366) FAIL() << day;
    }
    const CalendarDate new_year = jdn_to_gregorian(day);
    EXPECT_EQ(new_year.month, 1);
    EXPECT_EQ(new_year.day, 1);
    // The last day of the previous year has that year's length as its day of year.
    EXPECT_EQ(*day_of_year(G, day - 1), is_gregorian_leap_year(new_year.year - 1) ? 366 : 365);
  }
}

TEST(DateArithmetic, AddMonths) {
  struct Case { Calendar cal; DayNumber from; std::int32_t months; DayNumber to; };
  // Adding months keeps the day when the target month has it; otherwise it takes that month's last
  // day. So 31 January 2024 + 1 gives 29 February, and 30 Esfand 1403 + 12 gives 29 Esfand 1404.
  const Case cases[] = {
      {G, greg(2024, 1, 31), 1, greg(2024, 2, 29)},
      {G, greg(2024, 3, 31), -1, greg(2024, 2, 29)},
      {G, greg(2023, 1, 31), 1, greg(2023, 2, 28)},
      {G, greg(2024, 1, 15), -13, greg(2022, 12, 15)},  // a negative count borrows years
      {J, jal(1403, 12, 30), 12, jal(1404, 12, 29)},
      {J, jal(1403, 6, 31), 1, jal(1403, 7, 30)},
      {J, jal(1403, 1, 1), -1, jal(1402, 12, 1)},
      {J, jal(3177, 11, 1), 1, jal(3177, 12, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(*add_months(c.cal, c.from, c.months), c.to) << c.from << " " << c.months;

  struct Failure { Calendar cal; DayNumber from; std::int32_t months; };
  // Each failure either leaves the supported range, starts outside it, or uses a count at the
  // 32-bit limits.
  const Failure failures[] = {
      {J, jal(3177, 12, 1), 1}, {J, kFirstSupportedDay, -1}, {J, kFirstSupportedDay - 1, 0},
      {G, greg(3799, 2, 20), 1}, {G, 5, 0}, {G, kFirstSupportedDay, INT32_MAX}, {J, kLastSupportedDay, INT32_MIN},
  };
  for (const Failure& f : failures) {
    const auto r = add_months(f.cal, f.from, f.months);
    ASSERT_FALSE(r.has_value()) << f.from << " " << f.months;
    EXPECT_EQ(r.error().kind, DateErrorKind::OutOfRange);
  }
}

TEST(DateArithmetic, Interval) {
  struct Case { DayNumber a, b; Calendar cal; DateInterval expected; };
  // The expected interval holds years, months, days, the day difference and a sign. Reversing the
  // ends flips only the sign: 31 January to 1 March 2024 is 1 month, 1 day and 30 days either way.
  const Case cases[] = {
      {greg(2024, 1, 31), greg(2024, 3, 1), G, {0, 1, 1, 30, 1}},
      {greg(2024, 3, 1), greg(2024, 1, 31), G, {0, 1, 1, 30, -1}},
      {greg(2000, 2, 29), greg(2001, 2, 28), G, {1, 0, 0, 365, 1}},
      {jal(1403, 6, 31), jal(1403, 7, 30), J, {0, 1, 0, 30, 1}},
      {2460000, 2460000, J, {0, 0, 0, 0, 0}},
      {greg(1990, 5, 17), greg(2025, 3, 21), G, {34, 10, 4, greg(2025, 3, 21) - greg(1990, 5, 17), 1}},
      // The whole supported range: months counted far beyond the first guess.
      {kFirstSupportedDay, kLastSupportedDay, J, {3238, 11, 28, kLastSupportedDay - kFirstSupportedDay, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(*date_interval(c.a, c.b, c.cal), c.expected) << c.a << " " << c.b;

  EXPECT_EQ(date_interval(5, 5, G).error().kind, DateErrorKind::OutOfRange);
  EXPECT_EQ(date_interval(1925674, 2460000, J).error().kind, DateErrorKind::OutOfRange);
  // The widest possible span must not overflow anything.
  EXPECT_FALSE(date_interval(INT32_MIN, INT32_MAX, G).has_value());
}

TEST(DateArithmetic, MonthGrid) {
  const auto grid = month_grid(J, 1403, 1, 0);
  ASSERT_TRUE(grid.has_value());
  // With week start 0, the first cell is Saturday 26 Esfand 1402, four days before 1 Farvardin
  // 1403. So Farvardin's 31 days take cells 4 to 34.
  EXPECT_EQ((*grid)[0].day, 2460386);
  EXPECT_EQ((*grid)[0].jalali, (CalendarDate{1402, 12, 26}));
  EXPECT_EQ((*grid)[0].weekday, 0);
  EXPECT_EQ((*grid)[41].jalali, (CalendarDate{1403, 2, 7}));
  for (std::size_t i = 0; i < kMonthGridCells; ++i) {
    EXPECT_EQ((*grid)[i].in_month, i >= 4 && i <= 34) << i;
    EXPECT_EQ((*grid)[i].day, 2460386 + static_cast<DayNumber>(i));
    EXPECT_EQ((*grid)[i].gregorian, jdn_to_gregorian((*grid)[i].day));
  }
  EXPECT_EQ(month_grid(J, 1403, 1, 7)->at(0), grid->at(0));  // week start 7 is Saturday again

  // A grid fails when any of its cells falls outside the supported range. March 560 and March 3799
  // fail for every week start, while April 560 and February 3799 never fail. For Jalali year -61,
  // only week start 5, Thursday, puts the first supported day in cell 0.
  for (std::uint8_t w = 0; w < 7; ++w) {
    EXPECT_FALSE(month_grid(J, 3177, 12, w).has_value());
    EXPECT_EQ(month_grid(J, -61, 1, w).has_value(), w == 5) << int(w);  // the range starts on a Thursday
    EXPECT_FALSE(month_grid(G, 560, 3, w).has_value());
    EXPECT_FALSE(month_grid(G, 3799, 3, w).has_value());
    EXPECT_TRUE(month_grid(G, 560, 4, w).has_value());
    EXPECT_TRUE(month_grid(G, 3799, 2, w).has_value());
  }
  EXPECT_EQ(month_grid(J, -61, 1, 5)->at(0).day, kFirstSupportedDay);
  // A Gregorian month 13 is reported as no such month, while the Jalali year 3178 fails on its
  // range first.
  EXPECT_EQ(month_grid(G, 2024, 13, 0).error().kind, DateErrorKind::NoSuchMonth);
  EXPECT_EQ(month_grid(J, 3178, 13, 0).error().kind, DateErrorKind::OutOfRange);
}

TEST(DateArithmetic, Zodiac) {
  // 2460756 is 1 Farvardin 1404, and 2460755 is the last day of 1403. Months outside 1 to 12 give
  // an empty name.
  EXPECT_EQ(zodiac_sign(jdn_to_jalali(2460756)->date.month), "aries");
  EXPECT_EQ(zodiac_sign(jdn_to_jalali(2460755)->date.month), "pisces");
  EXPECT_EQ(zodiac_sign(9), "sagittarius");
  EXPECT_EQ(zodiac_sign(0), "");
  EXPECT_EQ(zodiac_sign(13), "");
}

}  // namespace
}  // namespace kavra
