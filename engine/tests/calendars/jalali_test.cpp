/*
 * Checks Jalali conversions and date validation: year starts from a table or from arithmetic,
 * month lengths, conversion of day numbers back to dates at the range edges, the order of errors
 * in date checks, weekdays, and a round trip over every supported day. A YearStart marks as
 * approximate the years taken from the arithmetic rather than the table, and converted dates carry
 * the same flag.
 */
#include "kavra/jalali.hpp"

#include <gtest/gtest.h>

namespace kavra {
namespace {

TEST(JalaliYearStart, TableAndArithmetic) {
  struct Case { std::int32_t year; DayNumber day; bool approximate; };
  // Among the cases, the table years 1, 1404, 1503 and 1701 are exact, while 0, -61, 1702 and 3178
  // come out approximate.
  const Case cases[] = {
      {1, 1948321, false},    {0, 1947955, true},     {1701, 2569232, false},
      {1702, 2569598, true},  {1503, 2496914, false}, {1404, 2460756, false},
      {-61, 1925675, true},   {3178, 3108695, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jalali_year_start(c.year), (YearStart{c.day, c.approximate})) << c.year;
  }
}

TEST(JalaliMonthLength, EsfandFollowsTheYearLength) {
  struct Case { std::int32_t year; std::uint8_t month, length; };
  // The first six months have 31 days and the next five have 30. Esfand has 29 or 30, as the
  // year's length decides.
  const Case cases[] = {
      {1403, 1, 31}, {1403, 6, 31}, {1403, 7, 30}, {1403, 11, 30},
      {1403, 12, 30}, {1404, 12, 29},
      {1502, 12, 29}, {1503, 12, 30},  // the table departs from the arithmetic here
      {1701, 12, 30},                  // the last table year ends at the arithmetic's 1702
      {0, 12, 30},   {-61, 12, 30}, {3177, 12, 29},
      {1403, 0, 30}, {1404, 13, 29},   // unvalidated months take the Esfand rule
  };
  for (const Case& c : cases) EXPECT_EQ(jalali_month_length(c.year, c.month), c.length) << c.year << "/" << int(c.month);
}

TEST(JdnToJalali, RangeEdges) {
  // The range runs from 1 Farvardin -61 to 29 Esfand 3177, and both ends are approximate. One day
  // outside either end gives no date.
  EXPECT_EQ(jdn_to_jalali(1925675), (JalaliDate{{-61, 1, 1}, true}));
  EXPECT_EQ(jdn_to_jalali(1925674), std::nullopt);
  EXPECT_EQ(jdn_to_jalali(3108694), (JalaliDate{{3177, 12, 29}, true}));
  EXPECT_EQ(jdn_to_jalali(3108695), std::nullopt);
  EXPECT_EQ(jdn_to_jalali(1948321), (JalaliDate{{1, 1, 1}, false}));
  EXPECT_EQ(jdn_to_jalali(2460755), (JalaliDate{{1403, 12, 30}, false}));
  EXPECT_EQ(jdn_to_date(Calendar::Jalali, 1925674), -62);
  EXPECT_EQ(jdn_to_date(Calendar::Jalali, 3108695), 3178);
  EXPECT_EQ(supported_day_range().first, kFirstSupportedDay);
  EXPECT_EQ(supported_day_range().last, kLastSupportedDay);
}

TEST(CheckDates, ErrorsInOrder) {
  using K = DateErrorKind;
  struct Case { Calendar cal; std::int32_t y; std::uint8_t m, d; bool ok; K kind; std::uint8_t len; };
  // Each case expects an error kind and, for a missing day, the month's length. A Jalali year out
  // of range is reported before a bad month, but a Gregorian month 13 is reported before the
  // year's range. Gregorian dates run from 20 March 560, and 20 March 3799 is already past the
  // end.
  const Case cases[] = {
      {Calendar::Jalali, 1404, 12, 30, false, K::NoSuchDay, 29},
      {Calendar::Jalali, 3178, 13, 40, false, K::OutOfRange, 0},
      {Calendar::Jalali, 1403, 0, 1, false, K::NoSuchMonth, 0},
      {Calendar::Jalali, 1403, 7, 31, false, K::NoSuchDay, 30},
      {Calendar::Jalali, 1403, 12, 30, true, K::OutOfRange, 0},
      {Calendar::Gregorian, 3800, 13, 1, false, K::NoSuchMonth, 0},
      {Calendar::Gregorian, 3799, 3, 20, false, K::OutOfRange, 0},
      {Calendar::Gregorian, 560, 3, 19, false, K::OutOfRange, 0},
      {Calendar::Gregorian, 560, 3, 20, true, K::OutOfRange, 0},
      {Calendar::Gregorian, 2100, 2, 29, false, K::NoSuchDay, 28},
      {Calendar::Gregorian, 2000, 2, 29, true, K::OutOfRange, 0},
      // A year so far out that its 32-bit day number would wrap into range.
      {Calendar::Gregorian, 2147483647, 1, 1, false, K::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    auto r = c.cal == Calendar::Jalali ? check_jalali_date(c.y, c.m, c.d) : check_gregorian_date(c.y, c.m, c.d);
    ASSERT_EQ(r.has_value(), c.ok) << c.y << "/" << int(c.m) << "/" << int(c.d);
    if (!c.ok) {
      EXPECT_EQ(r.error(), (DateError{c.kind, c.len})) << c.y << "/" << int(c.m) << "/" << int(c.d);
      EXPECT_EQ(date_to_jdn(c.cal, c.y, c.m, c.d), std::nullopt);
    }
  }
}

TEST(Weekday, FloorModulo) {
  // 2451545 is 1 January 2000, a Saturday, so it gives 0. Floor modulo keeps -3 at 6 rather than a
  // negative index.
  EXPECT_EQ(weekday_index(2451545), 0);
  EXPECT_EQ(weekday_index(1948321), 6);
  EXPECT_EQ(weekday_index(-3), 6);
}

TEST(RoundTrip, EverySupportedDay) {
  const DayRange range = supported_day_range();
  // Every day in the range must convert to a Jalali and a Gregorian date, and each must convert
  // back to the same day.
  for (DayNumber j = range.first; j <= range.last; ++j) {
    const auto jalali = jdn_to_jalali(j);
    ASSERT_TRUE(jalali.has_value());
    ASSERT_EQ(date_to_jdn(Calendar::Jalali, jalali->date.year, jalali->date.month, jalali->date.day), j);
    const CalendarDate g = jdn_to_gregorian(j);
    ASSERT_EQ(date_to_jdn(Calendar::Gregorian, g.year, g.month, g.day), j);
  }
}

TEST(RoundTrip, GregorianBeforeYearOne) {
  // Proleptic Gregorian year 0 and negative years must also round-trip. Year 0 is a leap year, as
  // the February length shows.
  for (DayNumber j = gregorian_to_jdn(-400, 1, 1); j < gregorian_to_jdn(2, 1, 1); ++j) {
    const CalendarDate g = jdn_to_gregorian(j);
    ASSERT_EQ(gregorian_to_jdn(g.year, g.month, g.day), j);
  }
  EXPECT_EQ(gregorian_month_length(0, 2), 29);
}

}  // namespace
}  // namespace kavra
