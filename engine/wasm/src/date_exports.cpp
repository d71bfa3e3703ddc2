// The date exports: thin layers over the engine's day-number operations that
// turn calendar codes, 8-bit arguments and date errors into the forms the web
// page sees.
#include <array>
#include <optional>
#include <string>

#include "frame.hpp"
#include "kavra/date_arithmetic.hpp"
#include "kavra/jalali.hpp"

namespace kavra::wasm {
namespace {

constexpr std::string_view kBadCalendar = "bad_calendar";

// Code 0 is Jalali and 1 Gregorian; only the low 8 bits count (256 is 0).
std::optional<Calendar> calendar_from_code(std::int32_t code) {
  switch (low_byte(code)) {
    case 0: return Calendar::Jalali;
    case 1: return Calendar::Gregorian;
    default: return std::nullopt;
  }
}

// "no_such_month", "no_such_day:<month length>" or "out_of_range".
std::string date_error_text(const DateError& error) {
  switch (error.kind) {
    case DateErrorKind::NoSuchMonth: return "no_such_month";
    case DateErrorKind::NoSuchDay: return "no_such_day:" + std::to_string(error.month_length);
    case DateErrorKind::OutOfRange: break;
  }
  return "out_of_range";
}

Status reply_date_error(const DateError& error) { return reply_error(date_error_text(error)); }

Status reply_day(Calendar calendar, std::int32_t year, std::int32_t month, std::int32_t day) {
  const auto jdn = checked_date_to_jdn(calendar, year, low_byte(month), low_byte(day));
  return jdn ? reply_value(*jdn) : reply_date_error(jdn.error());
}

}  // namespace
}  // namespace kavra::wasm

using namespace kavra;
using namespace kavra::wasm;

KAVRA_EXPORT(gregorianToJdn) Status gregorianToJdn(std::int32_t year, std::int32_t month, std::int32_t day) {
  return reply_day(Calendar::Gregorian, year, month, day);
}

KAVRA_EXPORT(jalaliToJdn) Status jalaliToJdn(std::int32_t year, std::int32_t month, std::int32_t day) {
  return reply_day(Calendar::Jalali, year, month, day);
}

KAVRA_EXPORT(gregorianFromJdn) Status gregorianFromJdn(DayNumber day) {
  const CalendarDate date = jdn_to_gregorian(day);
  const std::array<std::int32_t, 3> list = {date.year, date.month, date.day};
  return reply_list(list);
}

KAVRA_EXPORT(jalaliFromJdn) Status jalaliFromJdn(DayNumber day) {
  const std::optional<JalaliDate> date = jdn_to_jalali(day);
  if (!date) return reply_date_error(DateError{DateErrorKind::OutOfRange, 0});
  const std::array<std::int32_t, 4> list = {date->date.year, date->date.month, date->date.day,
                                            date->approximate ? 1 : 0};
  return reply_list(list);
}

// The month is tested before the calendar code; the year is not tested.
KAVRA_EXPORT(monthLength) Status monthLength(std::int32_t calendar_code, std::int32_t year, std::int32_t month_code) {
  const std::uint8_t month = low_byte(month_code);
  if (month < 1 || month > 12) return reply_date_error(DateError{DateErrorKind::NoSuchMonth, 0});
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  return reply_value(month_length(*calendar, year, month));
}

KAVRA_EXPORT(weekday) std::int32_t weekday(DayNumber day) { return weekday_index(day); }

KAVRA_EXPORT(isLeap) Status isLeap(std::int32_t calendar_code, std::int32_t year) {
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  return reply_value(is_leap_year(*calendar, year) ? 1 : 0);
}

KAVRA_EXPORT(dayOfYear) Status dayOfYear(std::int32_t calendar_code, DayNumber day) {
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  const auto result = day_of_year(*calendar, day);
  return result ? reply_value(*result) : reply_date_error(result.error());
}

KAVRA_EXPORT(addMonths) Status addMonths(std::int32_t calendar_code, DayNumber day, std::int32_t months) {
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  const auto result = add_months(*calendar, day, months);
  return result ? reply_value(*result) : reply_date_error(result.error());
}

KAVRA_EXPORT(interval) Status interval(DayNumber a, DayNumber b, std::int32_t calendar_code) {
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  const auto result = date_interval(a, b, *calendar);
  if (!result) return reply_date_error(result.error());
  // The total crosses as a signed 32-bit integer: a span above 2^31 - 1 days
  // cannot reach here, since such a span always leaves the supported days.
  const std::array<std::int32_t, 5> list = {result->years, result->months, result->days,
                                            static_cast<std::int32_t>(result->total_days), result->sign};
  return reply_list(list);
}

KAVRA_EXPORT(monthGrid) Status monthGrid(std::int32_t calendar_code, std::int32_t year, std::int32_t month,
                                         std::int32_t week_start) {
  const auto calendar = calendar_from_code(calendar_code);
  if (!calendar) return reply_error(kBadCalendar);
  const auto grid = month_grid(*calendar, year, low_byte(month), low_byte(week_start));
  if (!grid) return reply_date_error(grid.error());
  std::array<std::int32_t, kMonthGridCells * 9> list{};
  std::size_t at = 0;
  for (const GridCell& cell : *grid) {
    for (const std::int32_t value : {cell.day, cell.jalali.year, std::int32_t{cell.jalali.month},
                                     std::int32_t{cell.jalali.day}, cell.gregorian.year,
                                     std::int32_t{cell.gregorian.month}, std::int32_t{cell.gregorian.day},
                                     std::int32_t{cell.weekday}, cell.in_month ? 1 : 0}) {
      list[at++] = value;
    }
  }
  return reply_list(list);
}

KAVRA_EXPORT(zodiac) Status zodiac(DayNumber day) {
  const std::optional<JalaliDate> date = jdn_to_jalali(day);
  if (!date) return reply_date_error(DateError{DateErrorKind::OutOfRange, 0});
  return reply_text(zodiac_sign(date->date.month));
}

KAVRA_EXPORT(tableYears) Status tableYears() {
  // The years whose length the stored leap table gives.
  const std::array<std::int32_t, 2> list = {1, 1700};
  return reply_list(list);
}

KAVRA_EXPORT(jalaliYearRange) Status jalaliYearRange() {
  const std::array<std::int32_t, 2> list = {kFirstJalaliYear, kLastJalaliYear};
  return reply_list(list);
}
