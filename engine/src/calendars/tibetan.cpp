// The Tibetan (Phugpa) calendar in exact integer arithmetic.
//
// Its quantities are fractions with fixed denominators, so each is kept as
// an integer numerator over a constant:
//   mean date    = n * 167025/5656 + d * 11135/11312 + 11399678439/5656  (over 11312)
//   mean sun     = n * 65/804      + d * 13/4824     + 743/804          (over 4824)
//   moon anomaly = n * 253/3528    + d * 1/28        + 475/3528         (over 3528)
// for month count n and lunar day d. Only the fractional parts of the sun and
// the anomaly matter; the mean date splits into whole days and a remainder.
// The equations then need the common denominator
//   lcm(11312, 126 * 60, 402 * 60) = 102317040,
// so every intermediate stays below 2^60 for |n| <= 2^40.
#include "kavra/tibetan.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "floor_math.hpp"

namespace kavra {
namespace {

using detail::floor_div;
using detail::floor_mod;

// One rising quarter of each equation table; the rest follows by symmetry.
constexpr std::array<std::int64_t, 8> kMoonTable = {0, 5, 10, 15, 19, 22, 24, 25};  // quarter 7, period 28
constexpr std::array<std::int64_t, 4> kSunTable = {0, 6, 10, 11};                   // quarter 3, period 12

// The table's value at integer step k: rises over the first quarter, falls
// back over the second, and repeats negated over the second half period.
template <std::size_t N>
std::int64_t table_step(const std::array<std::int64_t, N>& table, std::int64_t k) {
  constexpr std::int64_t quarter = N - 1;
  std::int64_t t = floor_mod(k, 4 * quarter);  // 0 .. 4q - 1
  std::int64_t sign = 1;
  if (t >= 2 * quarter) {
    sign = -1;
    t -= 2 * quarter;  // 0 .. 2q - 1
  }
  const std::int64_t index = t <= quarter ? t : 2 * quarter - t;  // 0 .. q
  return sign * table[static_cast<std::size_t>(index)];
}

// The table linearly interpolated at x = step + part / scale, 0 <= part < scale,
// returned multiplied by scale.
template <std::size_t N>
std::int64_t table_value_scaled(const std::array<std::int64_t, N>& table, std::int64_t step,
                                std::int64_t part, std::int64_t scale) {
  const std::int64_t here = table_step(table, step);
  const std::int64_t next = table_step(table, step + 1);
  return here * scale + (next - here) * part;  // |.| <= 25 * 402 * 2
}

constexpr std::int64_t kCommon = 102317040;  // lcm(11312, 7560, 24120)

std::optional<std::int64_t> true_date(std::int64_t d, std::int64_t n) {
  if (n < -kTibetanMonthCountLimit || n > kTibetanMonthCountLimit) return std::nullopt;
  // Mean date over 11312: |.| < 2^40 * 334050 + ... < 2^59.
  const std::int64_t mean = n * 334050 + d * 11135 + 22799356878;
  const std::int64_t whole_days = floor_div(mean, 11312);
  const std::int64_t mean_part = floor_mod(mean, 11312);  // 0 .. 11311

  // 12 * frac(mean sun - 1/4) = r / 402 with r over 4824: steps 0..11.
  const std::int64_t sun = floor_mod(n * 390 + d * 13 + 4458 - 1206, 4824);
  const std::int64_t sun_equation = table_value_scaled(kSunTable, sun / 402, sun % 402, 402);

  // 28 * frac(anomaly) = r / 126 with r over 3528: steps 0..27.
  const std::int64_t anomaly = floor_mod(n * 253 + d * 126 + 475, 3528);
  const std::int64_t moon_equation = table_value_scaled(kMoonTable, anomaly / 126, anomaly % 126, 126);

  // mean_part/11312 + moon/(126*60) - sun/(402*60), over the common denominator.
  const std::int64_t fraction = mean_part * (kCommon / 11312) + moon_equation * (kCommon / 7560) -
                                sun_equation * (kCommon / 24120);
  return whole_days + floor_div(fraction, kCommon);
}

std::optional<DayNumber> as_day_number(std::optional<std::int64_t> day) {
  if (!day || *day < std::numeric_limits<DayNumber>::min() || *day > std::numeric_limits<DayNumber>::max()) {
    return std::nullopt;
  }
  return static_cast<DayNumber>(*day);
}

// Month count of the last month 12 of `year` - 1 (its second when doubled).
std::int64_t last_month_of_year_before(std::int64_t year) {
  return floor_div(804 * (year - 1) - 647343, 65);
}

std::int32_t gregorian_year_of(DayNumber day) { return jdn_to_gregorian(day).year; }

}  // namespace

std::int64_t tibetan_month_count(std::int32_t year, std::uint8_t month) {
  // 67 months for every 65 month numbers; a remainder of 0 or 1 marks a
  // number that occurs twice, and the first of the pair is the leap month.
  const std::int64_t n = 67 * (12 * std::int64_t{year} + month) - 648147;
  const std::int64_t count = floor_div(n, 65);
  return floor_mod(n, 65) <= 1 ? count - 1 : count;
}

std::optional<DayNumber> tibetan_true_date(std::uint8_t lunar_day, std::int64_t month_count) {
  return as_day_number(true_date(lunar_day, month_count));
}

std::optional<DayNumber> tibetan_to_jdn(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  if (month < 1 || month > 12 || day < 1 || day > 30) return std::nullopt;
  const std::int64_t n = tibetan_month_count(year, month);
  const auto t = true_date(day, n);
  const auto before = day == 1 ? true_date(30, n - 1) : true_date(day - 1, n);
  if (!t || !before) return std::nullopt;
  // Two days end on one lunar day: it is doubled, and its first day is meant.
  return as_day_number(*t - *before == 2 ? *t - 1 : *t);
}

std::optional<DayNumber> tibetan_new_year(std::int32_t year) {
  const auto last = true_date(30, last_month_of_year_before(year));
  if (!last) return std::nullopt;
  return as_day_number(*last + 1);
}

void tibetan_dates(const TibetanRule& rule, std::int32_t gregorian_year, std::vector<DaySpan>& out) {
  const std::int64_t days = std::max<std::int64_t>(rule.days, 1);
  for (std::int64_t e = std::int64_t{gregorian_year} - 1; e <= gregorian_year; ++e) {
    if (e < std::numeric_limits<std::int32_t>::min()) continue;
    const auto year = static_cast<std::int32_t>(e);
    std::optional<DayNumber> start, end;
    if (rule.month == 1 && rule.day == 1) {
      // The new year starts the day after the old year's end, whatever
      // lunar day that civil day bears.
      const auto last = true_date(30, last_month_of_year_before(e));
      if (!last) continue;
      start = as_day_number(*last + 1);
      end = as_day_number(*last + days);
    } else {
      start = tibetan_to_jdn(year, rule.month, rule.day);
      if (!start) continue;
      const std::int64_t last_day = std::min<std::int64_t>(rule.day + days - 1, 30);
      end = tibetan_to_jdn(year, rule.month, static_cast<std::uint8_t>(last_day));
    }
    if (!start || !end || gregorian_year_of(*start) != gregorian_year) continue;
    const std::int64_t count = std::clamp<std::int64_t>(std::int64_t{*end} - *start + 1, 1, 255);
    out.push_back({*start, static_cast<std::uint8_t>(count)});
  }
}

}  // namespace kavra
