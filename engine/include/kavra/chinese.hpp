// The Chinese lunisolar calendar over its stored month tables (Chinese years
// 1999 to 2321), and the yearly days of the "chinese" rule kind.
//
// A Chinese year carries the number of the Gregorian year in which its new
// year falls. Its 12 or 13 months have 29 or 30 days; a leap month follows the
// regular month of the same number and is never named by a rule.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kavra/day_span.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

inline constexpr std::int32_t kFirstChineseYear = 1999;
inline constexpr std::int32_t kLastChineseYear = 2321;

// One stored year.
struct ChineseYearRow {
  std::uint8_t leap_month = 0;       // the month after which the leap month comes; 0: none
  std::uint8_t new_year_offset = 0;  // days from 21 January to the new year (0..31)
  std::uint16_t month_mask = 0;      // bit j: the (j + 1)-th month, leap month in place, has 30 days
  friend bool operator==(const ChineseYearRow&, const ChineseYearRow&) = default;
};

// None outside kFirstChineseYear .. kLastChineseYear.
std::optional<ChineseYearRow> chinese_year_row(std::int32_t year);
std::optional<DayNumber> chinese_new_year(std::int32_t year);

// The first day of regular month `month` (1..12) and its length (29 or 30);
// none outside the table or for another month number.
struct ChineseMonth {
  DayNumber first = 0;
  std::uint8_t length = 0;
};
std::optional<ChineseMonth> chinese_month(std::int32_t year, std::uint8_t month);

// The fields of a "chinese" rule.
struct ChineseRule {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t days = 1;  // 0 counts as 1
};

// Appends the runs of a "chinese" rule that start in Gregorian year
// `gregorian_year`, looking at Chinese years Y - 1 and Y in that order. A day
// past the month's end is taken as its last day (30 of a 29-day month falls
// on the 29th). Years outside the table, month 0 or beyond 12 and day 0 yield
// nothing.
void chinese_dates(const ChineseRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out);

}  // namespace kavra
