// Month arithmetic, intervals and month grids over the two civil calendars:
// what the web page's date views ask of the engine through its WebAssembly
// build. Built on the day-number operations of jalali.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kavra/expected.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

// Whether a year has a leap day: Jalali, 366 days by the year starts (any
// year); Gregorian, divisible by 4 and not by 100, or by 400.
bool is_leap_year(Calendar calendar, std::int32_t year);

// The length of a month of either calendar: gregorian_month_length or
// jalali_month_length, with their answers for a month outside 1..12.
std::uint8_t month_length(Calendar calendar, std::int32_t year, std::uint8_t month);

// 1-based day of the year. Gregorian: any day number. Jalali: OutOfRange
// outside the supported days.
Expected<std::int32_t, DateError> day_of_year(Calendar calendar, DayNumber day);

// The day `months` months after (or before, when negative) `day`, keeping the
// day of the month, cut down to the length of the target month (31 January
// plus one month is the last day of February). OutOfRange when the start is
// outside the supported days (Jalali) or the result leaves them.
Expected<DayNumber, DateError> add_months(Calendar calendar, DayNumber day, std::int32_t months);

// Whole years, months and days from the earlier to the later of a and b, the
// days between them, and the direction: sign 1 when a < b, -1 when a > b, 0
// when equal. The months are the largest count that `add_months` can step
// from the earlier day without passing the later one.
struct DateInterval {
  std::int32_t years = 0;
  std::int32_t months = 0;       // 0..11
  std::int32_t days = 0;         // 0..30
  std::int64_t total_days = 0;   // 0..2^32 - 1
  std::int32_t sign = 0;
  friend bool operator==(const DateInterval&, const DateInterval&) = default;
};
Expected<DateInterval, DateError> date_interval(DayNumber a, DayNumber b, Calendar calendar);

// One cell of a month grid: the day in both calendars (the Jalali
// `approximate` flag is not part of a cell).
struct GridCell {
  DayNumber day = 0;
  CalendarDate jalali;
  CalendarDate gregorian;
  std::uint8_t weekday = 0;  // 0 = Saturday
  bool in_month = false;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
inline constexpr std::size_t kMonthGridCells = 42;  // six weeks
using MonthGrid = std::array<GridCell, kMonthGridCells>;

// Six weeks of seven days covering the month, starting on the last
// `week_start` (0 = Saturday .. 6 = Friday, taken modulo 7) on or before its
// first day. The month is validated by the calendar's check of (year, month,
// 1); OutOfRange when any cell lies outside the supported days.
Expected<MonthGrid, DateError> month_grid(Calendar calendar, std::int32_t year, std::uint8_t month,
                                          std::uint8_t week_start);

// The zodiac sign of a Jalali month 1..12 ("aries" for Farvardin ..
// "pisces" for Esfand); empty for any other month.
std::string_view zodiac_sign(std::uint8_t jalali_month);

}  // namespace kavra
