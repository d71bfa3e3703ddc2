// Day numbers and the two civil calendars: the Persian solar (Jalali)
// calendar and the proleptic Gregorian calendar.
//
// Every date inside the engine is a day number: the Julian Day Number of the
// day in a signed 32-bit integer (2451545 is 1 January 2000; 1948321 is
// 1 Farvardin 1, that is 22 March 622). Jalali years 1 to 1701 start on the
// days of a stored table of year lengths; every other year by the 33-year
// break-year arithmetic, and such dates carry the flag `approximate`.
#pragma once

#include <cstdint>
#include <optional>

#include "kavra/expected.hpp"

namespace kavra {

using DayNumber = std::int32_t;

// Code 0 is Jalali and code 1 Gregorian wherever a calendar crosses an
// interface as a number.
enum class Calendar : std::uint8_t { Jalali = 0, Gregorian = 1 };

struct CalendarDate {
  std::int32_t year = 0;
  std::uint8_t month = 0;  // 1..12
  std::uint8_t day = 0;    // 1..31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct JalaliDate {
  CalendarDate date;
  bool approximate = false;  // the year's start came from the arithmetic
  friend bool operator==(const JalaliDate&, const JalaliDate&) = default;
};

struct YearStart {
  DayNumber day = 0;
  bool approximate = false;
  friend bool operator==(const YearStart&, const YearStart&) = default;
};

enum class DateErrorKind : std::uint8_t { NoSuchMonth, NoSuchDay, OutOfRange };

struct DateError {
  DateErrorKind kind = DateErrorKind::OutOfRange;
  std::uint8_t month_length = 0;  // set for NoSuchDay only
  friend bool operator==(const DateError&, const DateError&) = default;
};

struct DayRange {
  DayNumber first = 0;
  DayNumber last = 0;
  bool contains(std::int64_t day) const { return day >= first && day <= last; }
};

// Supported Jalali years, and the days they span: 1 Farvardin -61 (day
// 1925675, 20 March 560) to 29 Esfand 3177 (day 3108694, 19 March 3799).
inline constexpr std::int32_t kFirstJalaliYear = -61;
inline constexpr std::int32_t kLastJalaliYear = 3177;
inline constexpr DayNumber kFirstSupportedDay = 1925675;
inline constexpr DayNumber kLastSupportedDay = 3108694;

// Unchecked: callers validate first. The result wraps to 32 bits for dates
// far outside the supported range.
DayNumber gregorian_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day);

// Every day number converts (computed in 64 bits).
CalendarDate jdn_to_gregorian(DayNumber day);

bool is_gregorian_leap_year(std::int32_t year);
// 28..31 for months 1..12; 0 for any other month.
std::uint8_t gregorian_month_length(std::int32_t year, std::uint8_t month);

// Day of 1 Farvardin of any year; `approximate` outside the table (1..1701).
YearStart jalali_year_start(std::int32_t year);

// 31 for months 1-6, 30 for 7-11; 29 or 30 for month 12 (and for any other
// month value, which validated callers never pass).
std::uint8_t jalali_month_length(std::int32_t year, std::uint8_t month);

// Unchecked Jalali date to day number (the year start plus the day of year).
DayNumber jalali_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day);

// None outside the supported day range.
std::optional<JalaliDate> jdn_to_jalali(DayNumber day);

// The year of a day in a calendar; for Jalali -62 before the supported range
// and 3178 after it.
std::int32_t jdn_to_date(Calendar calendar, DayNumber day);

// Month, then day, then range (range first for Jalali).
Expected<CalendarDate, DateError> check_gregorian_date(std::int32_t year, std::uint8_t month,
                                                       std::uint8_t day);
Expected<CalendarDate, DateError> check_jalali_date(std::int32_t year, std::uint8_t month,
                                                    std::uint8_t day);

// The calendar's check, then the conversion, keeping the check's error.
Expected<DayNumber, DateError> checked_date_to_jdn(Calendar calendar, std::int32_t year, std::uint8_t month,
                                                   std::uint8_t day);

// The calendar's check, then the conversion; none for any invalid date.
std::optional<DayNumber> date_to_jdn(Calendar calendar, std::int32_t year, std::uint8_t month,
                                     std::uint8_t day);

// 0 = Saturday, 1 = Sunday, ... 6 = Friday.
std::uint8_t weekday_index(DayNumber day);

// (first, last) supported day numbers, computed once per process.
DayRange supported_day_range();

}  // namespace kavra
