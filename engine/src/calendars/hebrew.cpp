// The arithmetic Hebrew calendar: molad-based year starts with their
// postponements, month lengths from the year length, and the yearly dates of
// the "hebrew" and "rosh_chodesh" rule kinds.
//
// Units: a day has 25920 parts (24 hours of 1080). All arithmetic is 64-bit;
// every year within kHebrewYearLimit keeps every intermediate far below 2^50.
#include "kavra/hebrew.hpp"

#include <array>

#include "floor_math.hpp"

namespace kavra {
namespace {

using detail::floor_div;
using detail::floor_mod;

// Day number of the day before the epoch's elapsed-day count starts
// (1 Tishri of year 1 is day 347998 + 0 + correction 0).
constexpr std::int64_t kHebrewEpoch = 347998;

bool leap(std::int64_t year) { return floor_mod(7 * year + 1, 19) < 7; }

// |year| < 2^32: months < 2^37, parts < 2^51, days < 2^42.
std::int64_t elapsed_days(std::int64_t year) {
  const std::int64_t months = floor_div(235 * year - 234, 19);
  const std::int64_t parts = 12084 + 13753 * months;
  std::int64_t days = 29 * months + floor_div(parts, 25920);
  // Tishri never begins on a Sunday, Wednesday or Friday.
  if (floor_mod(3 * (days + 1), 7) < 3) ++days;
  return days;
}

// The year-length corrections: a year may not be 356 days (its start moves
// two days later), nor may the year before it be 382 (its start moves one).
std::int64_t new_year_from(std::int64_t before, std::int64_t at, std::int64_t after) {
  std::int64_t correction = 0;
  if (after - at == 356) {
    correction = 2;
  } else if (at - before == 382) {
    correction = 1;
  }
  return kHebrewEpoch + at + correction;
}

struct HebrewYear {
  std::int64_t new_year = 0;  // day number of 1 Tishri
  std::int32_t length = 0;    // 353..355 or 383..385
  bool leap = false;
  std::uint8_t last_month() const { return leap ? 13 : 12; }
};

HebrewYear hebrew_year(std::int64_t year) {
  const std::int64_t e0 = elapsed_days(year - 1);
  const std::int64_t e1 = elapsed_days(year);
  const std::int64_t e2 = elapsed_days(year + 1);
  const std::int64_t e3 = elapsed_days(year + 2);
  const std::int64_t start = new_year_from(e0, e1, e2);
  const std::int64_t next = new_year_from(e1, e2, e3);
  return {start, static_cast<std::int32_t>(next - start), leap(year)};
}

std::uint8_t month_length(const HebrewYear& y, std::uint8_t month) {
  switch (month) {
    case 2: case 4: case 6: case 10: case 13: return 29;
    case 8: return y.length % 10 == 5 ? 30 : 29;  // Marheshvan is long in a complete year
    case 9: return y.length % 10 == 3 ? 29 : 30;  // Kislev is short in a deficient year
    case 12: return y.leap ? 30 : 29;             // Adar I has 30 days, Adar 29
    default: return 30;
  }
}

// Days from 1 Tishri to the first of each month of the year, indexed by
// month (entry 0 unused; entry 13 only meaningful in a leap year).
std::array<std::int32_t, 14> month_offsets(const HebrewYear& y) {
  std::array<std::int32_t, 14> offsets{};
  std::int32_t at = 0;
  for (std::uint8_t m = 7; m <= y.last_month(); ++m) {
    offsets[m] = at;
    at += month_length(y, m);
  }
  for (std::uint8_t m = 1; m <= 6; ++m) {
    offsets[m] = at;
    at += month_length(y, m);
  }
  return offsets;
}

bool within_limit(std::int64_t year) { return year >= -kHebrewYearLimit && year <= kHebrewYearLimit; }

std::optional<std::int64_t> date_day(const HebrewYear& y, std::uint8_t month, std::uint8_t day) {
  if (month == 0 || month > y.last_month() || day == 0 || day > month_length(y, month)) return std::nullopt;
  return y.new_year + month_offsets(y)[month] + day - 1;
}

std::int32_t gregorian_year_of(std::int64_t day) {
  return jdn_to_gregorian(static_cast<DayNumber>(day)).year;
}

// Weekday indexes: 0 Saturday, 1 Sunday, 2 Monday, ... 6 Friday.
constexpr std::uint8_t kSaturday = 0, kSunday = 1, kMonday = 2, kFriday = 6;

std::int64_t independence_shift(std::int64_t e, std::uint8_t weekday) {
  switch (weekday) {
    case kFriday: return e - 1;
    case kSaturday: return e - 2;
    case kMonday: return e + 1;
    default: return e;
  }
}

std::int64_t shifted(std::int64_t e, std::optional<HebrewShift> shift) {
  const auto weekday = [](std::int64_t day) { return weekday_index(static_cast<DayNumber>(day)); };
  if (!shift) return e;
  switch (*shift) {
    case HebrewShift::Shoah: {
      const std::uint8_t w = weekday(e);
      return w == kSunday ? e + 1 : w == kFriday ? e - 1 : e;
    }
    case HebrewShift::Independence: return independence_shift(e, weekday(e));
    // The eve of the Independence day that the next date would give: the
    // shift is chosen by the weekday of e + 1 and applied to e.
    case HebrewShift::Memorial: return independence_shift(e, weekday(e + 1));
    case HebrewShift::SabbathPostponed: return weekday(e) == kSaturday ? e + 1 : e;
    case HebrewShift::ThursdayBefore: return weekday(e) == kSaturday ? e - 2 : e;
    // weekday(e + 3) + 4 is 4..10 days back, landing on a Saturday.
    case HebrewShift::Selichot: return e - (weekday(e + 3) + 4);
    case HebrewShift::Unknown: return e;
  }
  return e;
}

}  // namespace

bool is_hebrew_leap_year(std::int32_t year) { return leap(year); }

std::int64_t hebrew_elapsed_days(std::int32_t year) { return elapsed_days(year); }

DayNumber hebrew_new_year(std::int32_t year) {
  // Only the years within the limit are asked for; outside it the value
  // wraps to 32 bits rather than overflowing.
  return static_cast<DayNumber>(hebrew_year(year).new_year);
}

std::int32_t hebrew_year_length(std::int32_t year) { return hebrew_year(year).length; }

std::uint8_t hebrew_month_length(std::int32_t year, std::uint8_t month) {
  return month_length(hebrew_year(year), month);
}

std::optional<DayNumber> hebrew_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  if (!within_limit(year)) return std::nullopt;
  const auto d = date_day(hebrew_year(year), month, day);
  if (!d) return std::nullopt;
  return static_cast<DayNumber>(*d);
}

std::optional<DayNumber> hebrew_rule_day(const HebrewRule& rule, std::int32_t year) {
  if (!within_limit(year)) return std::nullopt;
  const HebrewYear y = hebrew_year(year);
  std::uint8_t month = rule.month;
  if (rule.adar_i) {
    if (!y.leap) return std::nullopt;  // Adar I exists only in a leap year
  } else if (month == 12 && y.leap) {
    month = 13;  // Adar's observances keep to Adar II
  }
  const auto e = date_day(y, month, rule.day);
  if (!e) return std::nullopt;
  return static_cast<DayNumber>(shifted(*e, rule.shift));
}

void hebrew_dates(const HebrewRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  const std::uint8_t days = rule.days == 0 ? 1 : rule.days;
  for (std::int64_t h = std::int64_t{gregorian_year} + 3760; h <= std::int64_t{gregorian_year} + 3761; ++h) {
    if (!within_limit(h)) continue;
    const auto start = hebrew_rule_day(rule, static_cast<std::int32_t>(h));
    if (start && gregorian_year_of(*start) == gregorian_year) out.push_back({*start, days});
  }
}

void rosh_chodesh_dates(const RoshChodeshRule& rule, std::int32_t gregorian_year,
                        std::vector<DaySpan>& out) {
  // Every Gregorian year that touches a Hebrew year within the limit has
  // 32-bit day numbers, so its bounds are computed once rather than
  // converting each new month.
  if (gregorian_year < -kHebrewYearLimit - 3761 || gregorian_year > kHebrewYearLimit) return;
  const DayNumber january_1 = gregorian_to_jdn(gregorian_year, 1, 1);
  const DayNumber december_31 = gregorian_to_jdn(gregorian_year, 12, 31);
  for (std::int64_t h = std::int64_t{gregorian_year} + 3760; h <= std::int64_t{gregorian_year} + 3761; ++h) {
    if (!within_limit(h)) continue;
    const HebrewYear y = hebrew_year(h);
    const std::uint8_t last = y.last_month();
    std::optional<std::uint8_t> only = rule.month;
    if (only && *only == 12 && y.leap) only = 13;  // Adar is Adar II in a leap year
    const auto offsets = month_offsets(y);
    for (std::uint8_t m = 1; m <= last; ++m) {
      if (m == 7) continue;  // 1 Tishri is the new year, not a new month
      if (only && m != *only) continue;
      const std::uint8_t previous = m == 1 ? last : static_cast<std::uint8_t>(m - 1);
      const bool long_previous = month_length(y, previous) == 30;
      const std::int64_t first = y.new_year + offsets[m];
      const std::int64_t start = long_previous ? first - 1 : first;
      if (start < january_1 || start > december_31) continue;
      const std::uint8_t days = long_previous && !rule.first_day_only ? 2 : 1;
      out.push_back({static_cast<DayNumber>(start), days});
    }
  }
}

}  // namespace kavra
