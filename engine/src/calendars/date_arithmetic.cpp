// Month arithmetic, intervals and month grids.
#include "kavra/date_arithmetic.hpp"

#include "floor_math.hpp"

namespace kavra {
namespace {

using detail::floor_div;
using detail::floor_mod;

DateError out_of_range() { return DateError{DateErrorKind::OutOfRange, 0}; }

// The date of a day in a calendar: Gregorian for any day, Jalali only inside
// the supported days.
Expected<CalendarDate, DateError> date_of(Calendar calendar, DayNumber day) {
  if (calendar == Calendar::Gregorian) return jdn_to_gregorian(day);
  const std::optional<JalaliDate> jalali = jdn_to_jalali(day);
  if (!jalali) return unexpected(out_of_range());
  return jalali->date;
}

}  // namespace

std::uint8_t month_length(Calendar calendar, std::int32_t year, std::uint8_t month) {
  return calendar == Calendar::Gregorian ? gregorian_month_length(year, month)
                                         : jalali_month_length(year, month);
}

bool is_leap_year(Calendar calendar, std::int32_t year) {
  if (calendar == Calendar::Gregorian) return is_gregorian_leap_year(year);
  return jalali_month_length(year, 12) == 30;  // Esfand has 30 days in a 366-day year
}

Expected<std::int32_t, DateError> day_of_year(Calendar calendar, DayNumber day) {
  if (calendar == Calendar::Gregorian) {
    // From the month and day rather than by subtracting 1 January's day
    // number, which leaves 32 bits for the first days of the 32-bit range.
    static constexpr std::int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const CalendarDate date = jdn_to_gregorian(day);
    const bool leap_day_passed = date.month > 2 && is_gregorian_leap_year(date.year);
    return kDaysBeforeMonth[date.month - 1] + date.day + (leap_day_passed ? 1 : 0);  // 1..366
  }
  const std::optional<JalaliDate> jalali = jdn_to_jalali(day);
  if (!jalali) return unexpected(out_of_range());
  const std::int32_t month = jalali->date.month;
  const std::int32_t offset = month <= 7 ? 31 * (month - 1) : 30 * month - 24;  // 0..336
  return offset + jalali->date.day;
}

Expected<DayNumber, DateError> add_months(Calendar calendar, DayNumber day, std::int32_t months) {
  const auto start = date_of(calendar, day);
  if (!start) return unexpected(start.error());
  // |year| < 6e6 and |months| < 2^31, so the month count and the new year
  // stay far inside 64 bits, and the new year inside 32.
  const std::int64_t total = std::int64_t{start->year} * 12 + (start->month - 1) + months;
  const auto year = static_cast<std::int32_t>(floor_div(total, 12));
  const auto month = static_cast<std::uint8_t>(floor_mod(total, 12) + 1);
  if (calendar == Calendar::Jalali && (year < kFirstJalaliYear || year > kLastJalaliYear)) {
    return unexpected(out_of_range());
  }
  const std::uint8_t length = month_length(calendar, year, month);
  const std::uint8_t new_day = start->day < length ? start->day : length;
  if (calendar == Calendar::Jalali) return jalali_to_jdn(year, month, new_day);
  // The month and day are valid by construction; only the range can fail.
  const auto checked = check_gregorian_date(year, month, new_day);
  if (!checked) return unexpected(checked.error());
  return gregorian_to_jdn(year, month, new_day);
}

Expected<DateInterval, DateError> date_interval(DayNumber a, DayNumber b, Calendar calendar) {
  const DayNumber lo = a < b ? a : b;
  const DayNumber hi = a < b ? b : a;
  const std::int64_t span = std::int64_t{hi} - lo;  // 0..2^32 - 1
  // No month is longer than 31 days, so span / 31 months surely fit; count up
  // from there. A probe that fails ends the count like one that overshoots.
  auto months = static_cast<std::int32_t>(span / 31);  // < 2^27
  for (;;) {
    const auto probe = add_months(calendar, lo, months + 1);
    if (!probe || *probe > hi) break;
    ++months;
  }
  const auto stepped = add_months(calendar, lo, months);
  if (!stepped) return unexpected(stepped.error());
  DateInterval interval;
  interval.years = months / 12;
  interval.months = months % 12;
  interval.days = hi - *stepped;
  interval.total_days = span;
  interval.sign = a < b ? 1 : (a > b ? -1 : 0);
  return interval;
}

Expected<MonthGrid, DateError> month_grid(Calendar calendar, std::int32_t year, std::uint8_t month,
                                          std::uint8_t week_start) {
  const auto first_day = checked_date_to_jdn(calendar, year, month, 1);
  if (!first_day) return unexpected(first_day.error());
  const DayNumber first = *first_day;
  const std::uint8_t length = month_length(calendar, year, month);
  // Days shown before the 1st: 0..6, so the grid starts on the week start.
  const auto lead = static_cast<std::int32_t>(floor_mod(std::int64_t{weekday_index(first)} - week_start % 7, 7));
  MonthGrid grid;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(kMonthGridCells); ++i) {
    const std::int64_t day = std::int64_t{first} - lead + i;
    if (!supported_day_range().contains(day)) return unexpected(out_of_range());
    GridCell& cell = grid[static_cast<std::size_t>(i)];
    cell.day = static_cast<DayNumber>(day);
    cell.jalali = jdn_to_jalali(cell.day)->date;
    cell.gregorian = jdn_to_gregorian(cell.day);
    cell.weekday = weekday_index(cell.day);
    cell.in_month = i >= lead && i < lead + length;
  }
  return grid;
}

std::string_view zodiac_sign(std::uint8_t jalali_month) {
  static constexpr std::string_view kSigns[12] = {"aries", "taurus",  "gemini",      "cancer",
                                                  "leo",   "virgo",   "libra",       "scorpio",
                                                  "sagittarius", "capricorn", "aquarius", "pisces"};
  if (jalali_month < 1 || jalali_month > 12) return {};
  return kSigns[jalali_month - 1];
}

}  // namespace kavra
