// The Tibetan (Phugpa) calendar, computed from its mean and true lunar
// motions in exact integer arithmetic, and the yearly days of the "tibetan"
// rule kind.
//
// A Tibetan year carries the number of the Gregorian year in which its new
// year falls. A month number may occur twice in a year (the first of the two
// is the leap month); a lunar day may be doubled (two civil days bear it) or
// skipped (no civil day bears it).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kavra/day_span.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

// Month counts beyond this magnitude are not evaluated (they lie far outside
// the 32-bit day numbers).
inline constexpr std::int64_t kTibetanMonthCountLimit = std::int64_t{1} << 40;

// The running month count of month `month` of Tibetan year `year`; when the
// month number occurs twice that year, the count of the first of the two.
std::int64_t tibetan_month_count(std::int32_t year, std::uint8_t month);

// Day number of the civil day on which lunar day `lunar_day` (1..30) of the
// month with count `month_count` ends. None when |month_count| exceeds
// kTibetanMonthCountLimit or the day does not fit 32 bits.
std::optional<DayNumber> tibetan_true_date(std::uint8_t lunar_day, std::int64_t month_count);

// Day number of a Tibetan date: the first of the two days of a doubled
// date; for a skipped date, the day that bears the next date. None unless
// 1 <= month <= 12 and 1 <= day <= 30.
std::optional<DayNumber> tibetan_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day);

// Day number of the new year (1/1), the day after the last day of month 12
// of the year before (its second month 12 when it has two).
std::optional<DayNumber> tibetan_new_year(std::int32_t year);

// The fields of a "tibetan" rule.
struct TibetanRule {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t days = 1;  // lunar days; 0 counts as 1
};

// Appends the runs of a "tibetan" rule that start in Gregorian year
// `gregorian_year`, looking at Tibetan years Y - 1 and Y in that order. A run
// covers the civil days its lunar days really take: one more for each doubled
// day within it, one fewer for each skipped day (at least 1, at most 255).
void tibetan_dates(const TibetanRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out);

}  // namespace kavra
