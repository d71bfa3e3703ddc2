// Day numbers and the Jalali and Gregorian calendars.
//
// Arithmetic notes: `/` and `%` on integers truncate towards zero (the "quo"
// and "rem" of the calendar formulas); floor_div and floor_mod round towards
// minus infinity. Everything that can leave 32 bits is computed in 64 bits and
// wrapped explicitly where a 32-bit result is asked for.
#include "kavra/jalali.hpp"

#include "floor_math.hpp"

#include <array>
#include <cstddef>

namespace kavra {
namespace {

using detail::floor_div;
using detail::floor_mod;

// 1700 bits, bit i (bit i mod 8 of byte i div 8, least significant first):
// Jalali year i + 1 has 366 days. It equals the break-year arithmetic for
// years 1 to 1700 except 1502 (365 days here) and 1503 (366 days here).
constexpr std::array<std::uint8_t, 213> kJalaliLeapBitmap = {
    0x08, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84, 0x88, 0x88, 0x88,
    0x08, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84, 0x88, 0x88, 0x88,
    0x08, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x44, 0x44, 0x44, 0x44, 0x88, 0x88, 0x88,
    0x88, 0x10, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x44, 0x44, 0x44, 0x44, 0x88, 0x88, 0x88,
    0x88, 0x10, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84, 0x88, 0x88,
    0x88, 0x08, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x44, 0x88, 0x88,
    0x88, 0x88, 0x10, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x44, 0x44, 0x44, 0x44, 0x88, 0x88,
    0x88, 0x88, 0x10, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84, 0x88,
    0x88, 0x88, 0x08, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84, 0x88,
    0x88, 0x88, 0x88, 0x10, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22, 0x44, 0x44, 0x44, 0x44, 0x88,
    0x88, 0x88, 0x88, 0x10, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x84,
    0x88, 0x88, 0x88, 0x08, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x42, 0x44, 0x44, 0x44, 0x44,
    0x88, 0x88, 0x88, 0x88, 0x10, 0x11, 0x11, 0x11, 0x21, 0x22, 0x22, 0x22, 0x44, 0x44, 0x44, 0x44,
    0x88, 0x88, 0x88, 0x88, 0x00,
};

// Break years of the 33-year arithmetic.
constexpr std::array<std::int64_t, 20> kJalaliBreaks = {
    -61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181, 1210, 1635, 2060, 2097, 2192, 2262, 2324,
    2394, 2456, 3178};

constexpr std::int32_t kTableYears = 1701;       // years 1..1701 start from the table
constexpr DayNumber kFirstTableYearStart = 1948321;  // 1 Farvardin 1

constexpr bool leap_bit(std::size_t i) { return (kJalaliLeapBitmap[i / 8] >> (i % 8)) & 1u; }

// Gregorian date to day number without wrapping. |y| stays below 2^32, so
// 365y and the other terms fit easily in 64 bits.
constexpr std::int64_t gregorian_to_jdn64(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = (14 - month) / 12;  // 1 for January and February, else 0
  const std::int64_t y = year + 4800 - a;    // years counted from March 4801 BCE
  const std::int64_t m = month + 12 * a - 3;  // 0 = March .. 11 = February
  return day + (153 * m + 2) / 5 + 365 * y + floor_div(y, 4) - floor_div(y, 100) +
         floor_div(y, 400) - 32045;
}

// 1 Farvardin of any year by the break-year arithmetic, in 64 bits.
constexpr std::int64_t arithmetic_year_start(std::int64_t year) {
  std::int64_t jp = kJalaliBreaks[0];
  std::int64_t leap = -14;
  std::int64_t jump = 0;
  for (std::size_t i = 1; i < kJalaliBreaks.size(); ++i) {
    const std::int64_t jm = kJalaliBreaks[i];
    jump = jm - jp;  // 29..722
    if (year < jm) break;
    leap += 8 * (jump / 33) + (jump % 33) / 4;
    jp = jm;
  }
  const std::int64_t n = year - jp;  // years since the last break passed
  leap += 8 * (n / 33) + ((n % 33) + 3) / 4;
  if (jump % 33 == 4 && jump - n == 4) leap += 1;
  const std::int64_t gy = year + 621;
  return gregorian_to_jdn64(gy, 3, 1) + (3 * (gy / 100) + 3) / 4 - gy / 4 + leap + 169;
}

const std::array<DayNumber, kTableYears>& jalali_year_starts() {
  // Thread-safe one-time initialisation (a function-local static).
  static const std::array<DayNumber, kTableYears> starts = [] {
    std::array<DayNumber, kTableYears> table{};
    table[0] = kFirstTableYearStart;
    for (std::size_t k = 0; k + 1 < table.size(); ++k) {
      table[k + 1] = table[k] + 365 + (leap_bit(k) ? 1 : 0);
    }
    return table;
  }();
  return starts;
}

std::int64_t year_start64(std::int64_t year, bool* approximate) {
  if (year >= 1 && year <= kTableYears) {
    if (approximate) *approximate = false;
    return jalali_year_starts()[static_cast<std::size_t>(year - 1)];
  }
  if (approximate) *approximate = true;
  return arithmetic_year_start(year);
}

}  // namespace

DayNumber gregorian_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  return static_cast<DayNumber>(gregorian_to_jdn64(year, month, day));  // wraps modulo 2^32
}

CalendarDate jdn_to_gregorian(DayNumber j) {
  const std::int64_t a = static_cast<std::int64_t>(j) + 32044;
  const std::int64_t b = floor_div(4 * a + 3, 146097);  // 400-year cycles
  const std::int64_t c = a - floor_div(146097 * b, 4);  // day within the cycle
  const std::int64_t d = floor_div(4 * c + 3, 1461);    // 4-year cycles
  const std::int64_t e = c - floor_div(1461 * d, 4);    // 0..365, day from 1 March
  const std::int64_t m = floor_div(5 * e + 2, 153);     // 0 = March .. 11 = February
  CalendarDate date;
  date.day = static_cast<std::uint8_t>(e - floor_div(153 * m + 2, 5) + 1);
  date.month = static_cast<std::uint8_t>(m + 3 - 12 * floor_div(m, 10));
  date.year = static_cast<std::int32_t>(100 * b + d - 4800 + floor_div(m, 10));
  return date;
}

bool is_gregorian_leap_year(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::uint8_t gregorian_month_length(std::int32_t year, std::uint8_t month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return is_gregorian_leap_year(year) ? 29 : 28;
    default: return 0;
  }
}

YearStart jalali_year_start(std::int32_t year) {
  YearStart start;
  start.day = static_cast<DayNumber>(year_start64(year, &start.approximate));
  return start;
}

std::uint8_t jalali_month_length(std::int32_t year, std::uint8_t month) {
  if (month >= 1 && month <= 6) return 31;
  if (month >= 7 && month <= 11) return 30;
  const std::int64_t length = year_start64(std::int64_t{year} + 1, nullptr) - year_start64(year, nullptr);
  return length == 366 ? 30 : 29;
}

DayNumber jalali_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  const std::int64_t offset = month <= 7 ? 31 * (std::int64_t{month} - 1) : 30 * std::int64_t{month} - 24;
  return static_cast<DayNumber>(year_start64(year, nullptr) + offset + day - 1);
}

DayRange supported_day_range() {
  static const DayRange range = [] {
    return DayRange{jalali_year_start(kFirstJalaliYear).day, jalali_year_start(kLastJalaliYear + 1).day - 1};
  }();
  return range;
}

std::optional<JalaliDate> jdn_to_jalali(DayNumber j) {
  const DayRange range = supported_day_range();
  if (!range.contains(j)) return std::nullopt;
  // The Gregorian year minus 621 is the Jalali year or one too high.
  std::int32_t g = jdn_to_gregorian(j).year - 621;
  if (g >= kFirstJalaliYear + 1) {
    while (j < jalali_year_start(g).day) {
      if (g == kFirstJalaliYear + 1) {
        g = kFirstJalaliYear;
        break;
      }
      --g;
    }
  }
  std::int32_t year = kLastJalaliYear;
  for (std::int32_t y = g + 1; y <= kLastJalaliYear; ++y) {
    if (j < jalali_year_start(y).day) {
      year = y - 1;
      break;
    }
  }
  const YearStart start = jalali_year_start(year);
  const std::int32_t k = j - start.day;  // 0..365, day of the year
  JalaliDate result;
  result.date.year = year;
  if (k < 186) {
    result.date.month = static_cast<std::uint8_t>(k / 31 + 1);
    result.date.day = static_cast<std::uint8_t>(k % 31 + 1);
  } else {
    result.date.month = static_cast<std::uint8_t>((k - 186) / 30 + 7);
    result.date.day = static_cast<std::uint8_t>((k - 186) % 30 + 1);
  }
  result.approximate = start.approximate;
  return result;
}

std::int32_t jdn_to_date(Calendar calendar, DayNumber j) {
  if (calendar == Calendar::Gregorian) return jdn_to_gregorian(j).year;
  if (auto date = jdn_to_jalali(j)) return date->date.year;
  return j < supported_day_range().first ? kFirstJalaliYear - 1 : kLastJalaliYear + 1;
}

Expected<CalendarDate, DateError> check_gregorian_date(std::int32_t year, std::uint8_t month,
                                                       std::uint8_t day) {
  if (static_cast<std::uint8_t>(month - 1) >= 12) return unexpected(DateError{DateErrorKind::NoSuchMonth, 0});
  const std::uint8_t length = gregorian_month_length(year, month);
  if (static_cast<std::uint8_t>(day - 1) >= length) return unexpected(DateError{DateErrorKind::NoSuchDay, length});
  // Range test on the unwrapped day number, so that no far year wraps into range.
  if (!supported_day_range().contains(gregorian_to_jdn64(year, month, day))) {
    return unexpected(DateError{DateErrorKind::OutOfRange, 0});
  }
  return CalendarDate{year, month, day};
}

Expected<CalendarDate, DateError> check_jalali_date(std::int32_t year, std::uint8_t month,
                                                    std::uint8_t day) {
  if (year < kFirstJalaliYear || year > kLastJalaliYear) return unexpected(DateError{DateErrorKind::OutOfRange, 0});
  if (static_cast<std::uint8_t>(month - 1) >= 12) return unexpected(DateError{DateErrorKind::NoSuchMonth, 0});
  const std::uint8_t length = jalali_month_length(year, month);
  if (static_cast<std::uint8_t>(day - 1) >= length) return unexpected(DateError{DateErrorKind::NoSuchDay, length});
  return CalendarDate{year, month, day};
}

Expected<DayNumber, DateError> checked_date_to_jdn(Calendar calendar, std::int32_t year, std::uint8_t month,
                                                   std::uint8_t day) {
  const auto checked = calendar == Calendar::Gregorian ? check_gregorian_date(year, month, day)
                                                       : check_jalali_date(year, month, day);
  if (!checked) return unexpected(checked.error());
  return calendar == Calendar::Gregorian ? gregorian_to_jdn(year, month, day) : jalali_to_jdn(year, month, day);
}

std::optional<DayNumber> date_to_jdn(Calendar calendar, std::int32_t year, std::uint8_t month,
                                     std::uint8_t day) {
  const auto jdn = checked_date_to_jdn(calendar, year, month, day);
  if (!jdn) return std::nullopt;
  return *jdn;
}

std::uint8_t weekday_index(DayNumber day) {
  return static_cast<std::uint8_t>(floor_mod(std::int64_t{day} + 2, 7));
}

}  // namespace kavra
