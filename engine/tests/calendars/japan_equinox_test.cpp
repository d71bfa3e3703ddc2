/*
 * Tests the Japanese equinox day tables and the lookups built on them. The raw spring and autumn
 * day-of-month arrays are sampled and bounded first. Then japan_equinox_day turns a year and
 * season into a day number. Finally japan_equinox_dates, reached through the shared spans_of
 * helper, turns a rule of season, offset and length into a run of days. Years before 2000 or after
 * 2321 give no day and no run.
 */
#include "kavra/japan_equinox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;

using Spans = std::vector<DaySpan>;
// Collects the runs japan_equinox_dates appends for one rule and year, so each case compares a
// whole vector.
Spans equinox(std::int32_t year, JapanEquinoxRule rule) {
  return testing_support::spans_of(japan_equinox_dates, rule, year);
}

TEST(JapanEquinoxTables, SamplesAndRanges) {
  const std::uint8_t spring_2000[] = {20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21};
  const std::uint8_t autumn_2020[] = {22, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23};
  // Table index i stands for year 2000 + i, so index 20 + i is year 2020 + i.
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(japan_spring_equinox_days[i], spring_2000[i]) << 2000 + i;
    EXPECT_EQ(japan_autumn_equinox_days[i], 23) << 2000 + i;
    EXPECT_EQ(japan_autumn_equinox_days[20 + i], autumn_2020[i]) << 2020 + i;
  }
  const auto [s_lo, s_hi] = std::minmax_element(japan_spring_equinox_days.begin(), japan_spring_equinox_days.end());
  const auto [a_lo, a_hi] = std::minmax_element(japan_autumn_equinox_days.begin(), japan_autumn_equinox_days.end());
  EXPECT_EQ(*s_lo, 19);
  EXPECT_EQ(*s_hi, 22);
  EXPECT_EQ(*a_lo, 22);
  EXPECT_EQ(*a_hi, 24);
}

TEST(JapanEquinox, DaysAndSpans) {
  EXPECT_EQ(japan_equinox_day(2024, EquinoxSeason::Spring), g(2024, 3, 20));
  EXPECT_EQ(japan_equinox_day(2024, EquinoxSeason::Autumn), g(2024, 9, 22));
  // Index 321 is 2321, the last year that still has a day, since 2322 gives none below.
  EXPECT_EQ(japan_equinox_day(2321, EquinoxSeason::Autumn), g(2321, 9, japan_autumn_equinox_days[321]));
  // Spring 2024 falls on 20 March; offset -3 moves the start to 17 March, and the third field is
  // the run length.
  EXPECT_EQ(equinox(2024, {EquinoxSeason::Spring, -3, 7}), (Spans{{g(2024, 3, 17), 7}}));
  EXPECT_EQ(equinox(2024, {EquinoxSeason::Autumn, 0, 1}), (Spans{{g(2024, 9, 22), 1}}));
  // A length of 0 is treated as a single day.
  EXPECT_EQ(equinox(2024, {EquinoxSeason::Autumn, 0, 0}), (Spans{{g(2024, 9, 22), 1}}));
  for (const std::int32_t year : {1999, 2322, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(japan_equinox_day(year, EquinoxSeason::Spring), std::nullopt) << year;
    EXPECT_EQ(equinox(year, {EquinoxSeason::Autumn, 0, 1}), Spans{}) << year;
  }
  // Offsets are added in 64 bits: a run that would leave the 32-bit day
  // numbers yields nothing, one that stays inside them is kept.
  EXPECT_EQ(equinox(2024, {EquinoxSeason::Spring, INT32_MAX, 1}), Spans{});
  // The 2024 day number is positive, so adding INT32_MIN lands inside the 32-bit range and the
  // narrowing cast is exact.
  const std::int64_t far_back = std::int64_t{g(2024, 3, 20)} + INT32_MIN;
  EXPECT_EQ(equinox(2024, {EquinoxSeason::Spring, INT32_MIN, 1}), (Spans{{static_cast<DayNumber>(far_back), 1}}));
}

}  // namespace
}  // namespace kavra
