// The two Easter computations. Every "div" is floor division and every
// "mod" a non-negative remainder, so any 32-bit year is computed without
// overflow (64-bit intermediates).
#include "calendars/floor_math.hpp"
#include "kavra/rule_evaluation.hpp"

namespace kavra {
namespace {

using detail::floor_div;
using detail::floor_mod;

}  // namespace

std::int64_t gregorian_easter(std::int32_t year) {
  // The anonymous Gregorian computus.
  const std::int64_t y = year;
  const std::int64_t a = floor_mod(y, 19);                                  // 0..18
  const std::int64_t b = floor_div(y, 100);                                 // century
  const std::int64_t c = floor_mod(y, 100);                                 // 0..99
  const std::int64_t d = floor_div(b, 4);
  const std::int64_t e = floor_mod(b, 4);                                   // 0..3
  const std::int64_t f = floor_div(b + 8, 25);
  const std::int64_t g = floor_div(b - f + 1, 3);
  const std::int64_t h = floor_mod(19 * a + b - d - g + 15, 30);            // 0..29
  const std::int64_t i = c / 4;                                             // 0..24
  const std::int64_t k = c % 4;                                             // 0..3
  const std::int64_t l = floor_mod(32 + 2 * e + 2 * i - h - k, 7);          // 0..6
  const std::int64_t m = (a + 11 * h + 22 * l) / 451;                       // 0..1
  const std::int64_t s = h + l - 7 * m + 114;                               // 114..150
  return gregorian_to_jdn(year, static_cast<std::uint8_t>(s / 31),
                          static_cast<std::uint8_t>(s % 31 + 1));
}

std::int64_t julian_easter(std::int32_t year) {
  // The Julian computus, then that Julian date's day number.
  const std::int64_t y = year;
  const std::int64_t a = floor_mod(y, 19);
  const std::int64_t b = floor_mod(y, 4);
  const std::int64_t c = floor_mod(y, 7);
  const std::int64_t d = (19 * a + 15) % 30;                                // 0..29
  const std::int64_t e = (2 * b + 4 * c - d + 34) % 7;                      // 2b+4c-d+34 >= 5
  const std::int64_t s = d + e + 114;                                       // 114..149
  const std::int64_t month = s / 31;                                        // 3 or 4
  const std::int64_t day = s % 31 + 1;                                      // 1..31
  return 365 * y + floor_div(y + 4800, 4) + day + (month == 4 ? 31 : 0) + 1719917;
}

}  // namespace kavra
