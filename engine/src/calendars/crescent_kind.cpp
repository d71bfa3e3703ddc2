// Rule kind "crescent": a day of the lunar month picked by a Jalali window.
//
// For each Jalali year J of (Y - 622, Y - 621): the window runs from `from`
// to `to` of J (nothing when either date does not exist in J or from comes
// after to); the date is the first day in the window whose lunar day is
// `day`, moved by `offset`, and it counts only when it falls in Gregorian
// year Y. Days outside the crescent table have no lunar day, so windows
// before 10 November 1999 or after 18 February 2322 never match.
#include "day_span_append.hpp"
#include "kavra/crescent.hpp"

namespace kavra {
namespace {

// The first day in [a, b] whose lunar day is `day`; none when there is none.
// Visits the lunar months that meet the window rather than every day.
std::optional<DayNumber> first_lunar_day_in(DayNumber a, DayNumber b, std::uint8_t day) {
  const DayNumber last = crescent_last_day();
  std::int64_t cursor = a < kCrescentFirstDay ? kCrescentFirstDay : a;
  while (cursor <= b && cursor <= last) {
    const std::optional<LunarDay> month = crescent_lunar_day(static_cast<DayNumber>(cursor));
    if (!month) return std::nullopt;
    const std::int64_t candidate = std::int64_t{month->month_start} + day - 1;
    if (candidate > b) return std::nullopt;
    if (day >= 1 && day <= month->month_length && candidate >= a) return static_cast<DayNumber>(candidate);
    cursor = std::int64_t{month->month_start} + month->month_length;  // the next month's first day
  }
  return std::nullopt;
}

}  // namespace

void crescent_dates(const CrescentRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  for (const std::int64_t jalali_year : {std::int64_t{gregorian_year} - 622, std::int64_t{gregorian_year} - 621}) {
    if (jalali_year < kFirstJalaliYear || jalali_year > kLastJalaliYear) continue;
    const auto j = static_cast<std::int32_t>(jalali_year);
    const std::optional<DayNumber> a = date_to_jdn(Calendar::Jalali, j, rule.from.month, rule.from.day);
    const std::optional<DayNumber> b = date_to_jdn(Calendar::Jalali, j, rule.to.month, rule.to.day);
    if (!a || !b || *a > *b) continue;
    const std::optional<DayNumber> d = first_lunar_day_in(*a, *b, rule.day);
    if (!d) continue;
    const std::int64_t start = std::int64_t{*d} + rule.offset;  // |offset| < 2^31: fits
    // A start outside 32 bits cannot lie in Y; test the year before appending.
    if (start < INT32_MIN || start > INT32_MAX) continue;
    if (jdn_to_gregorian(static_cast<DayNumber>(start)).year != gregorian_year) continue;
    detail::append_day_span(out, start, rule.days);
  }
}

}  // namespace kavra
