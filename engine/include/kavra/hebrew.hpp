// The arithmetic Hebrew calendar, and the yearly dates of the "hebrew" and
// "rosh_chodesh" rule kinds.
//
// Months are numbered from Nisan: 1 Nisan, 2 Iyar, 3 Sivan, 4 Tammuz, 5 Av,
// 6 Elul, 7 Tishri, 8 Marheshvan, 9 Kislev, 10 Tevet, 11 Shevat, 12 Adar
// (Adar I in a leap year), 13 Adar II (leap years only). A year begins with
// 1 Tishri, so its months run 7 .. 12 (13), then 1 .. 6.
//
// Years are those of the Hebrew era (Gregorian 2024 lies in 5784 and 5785).
// Only years within +-kHebrewYearLimit are dated: every day of them has a
// 32-bit day number. The arithmetic itself is exact 64-bit integer work.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kavra/day_span.hpp"
#include "kavra/jalali.hpp"

namespace kavra {

inline constexpr std::int32_t kHebrewYearLimit = 5'000'000;

// 13 months when (7y + 1) mod 19 < 7 (years 3, 6, 8, 11, 14, 17, 19 of the cycle).
bool is_hebrew_leap_year(std::int32_t year);

// Days from the epoch to the molad of Tishri of `year`, after the weekday
// postponement but before the year-length corrections.
std::int64_t hebrew_elapsed_days(std::int32_t year);

// Day number of 1 Tishri. For |year| <= kHebrewYearLimit.
DayNumber hebrew_new_year(std::int32_t year);

// 353, 354 or 355 days in a common year; 383, 384 or 385 in a leap year.
std::int32_t hebrew_year_length(std::int32_t year);

// 29 or 30. Months that the year lacks (0, 13 in a common year, 14..)
// answer 30 or 29 as the table gives; hebrew_to_jdn rejects them first.
std::uint8_t hebrew_month_length(std::int32_t year, std::uint8_t month);

// None for month 0, a month the year lacks, day 0, a day past the month's
// end, or a year beyond kHebrewYearLimit.
std::optional<DayNumber> hebrew_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day);

// How an observance moves off the day its Hebrew date falls on. `Unknown`
// stands for any shift text the reader does not know: it moves nothing.
enum class HebrewShift : std::uint8_t {
  Shoah,             // Sunday -> Monday, Friday -> Thursday
  Independence,      // Friday -> Thursday, Saturday -> Thursday, Monday -> Tuesday
  Memorial,          // the day before the Independence-shifted day of the next date
  SabbathPostponed,  // Saturday -> Sunday
  ThursdayBefore,    // Saturday -> Thursday
  Selichot,          // the last Saturday at least four days before the date
  Unknown,
};

// The fields of a "hebrew" rule.
struct HebrewRule {
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t days = 1;  // 0 counts as 1
  std::optional<HebrewShift> shift;
  bool adar_i = false;  // only leap years, in Adar I (month 12 as written)
};

// The fields of a "rosh_chodesh" rule.
struct RoshChodeshRule {
  std::optional<std::uint8_t> month;  // none: every month; 12: Adar, or Adar II in a leap year
  bool first_day_only = false;
};

// The day on which a "hebrew" rule's date is kept in Hebrew year `year`,
// shift applied; none when the date does not exist that year.
std::optional<DayNumber> hebrew_rule_day(const HebrewRule& rule, std::int32_t year);

// Appends the runs of a "hebrew" rule that start in Gregorian year
// `gregorian_year`: it looks at Hebrew years Y + 3760 and Y + 3761, in that
// order, which between them hold every day of Y. A run starting late in
// December belongs to the year of its start only.
void hebrew_dates(const HebrewRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out);

// Appends the new-month days of Gregorian year `gregorian_year`, over Hebrew
// years Y + 3760 and Y + 3761 and, within each, months 1 .. 13 in numeric
// order. After a 30-day month the new month is two days (the 30th and the
// 1st), else one. 1 Tishri is the new year, never a new month.
void rosh_chodesh_dates(const RoshChodeshRule& rule, std::int32_t gregorian_year,
                        std::vector<DaySpan>& out);

}  // namespace kavra
