/*
 * Checks the Badí' calendar's two year tables, and the functions built on them, against known
 * dates. Table index i stands for the year whose Naw-Rúz falls in Gregorian year 2015 + i, so
 * index 302 is 2317. badi_naw_ruz_days holds the March day of Naw-Rúz, and badi_twin_days holds an
 * offset in days from it. The three helpers expand a rule into one year's day spans through
 * testing_support::spans_of, and most cases compare those spans with g() dates.
 */
#include "kavra/badi.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;
using testing_support::spans_of;

using Spans = std::vector<DaySpan>;
// In the cases, the rule fields are month, day and days. Month 0 selects the intercalary days
// between the 18th and 19th months.
Spans badi(std::int32_t year, BadiRule rule) { return spans_of(badi_dates, rule, year); }
Spans twin(std::int32_t year, std::uint8_t day) { return spans_of(badi_twin_dates, BadiTwinRule{day}, year); }
Spans months(std::int32_t year, std::uint8_t day) { return spans_of(badi_months_dates, BadiMonthsRule{day}, year); }

TEST(BadiTables, SamplesAndRanges) {
  // These are the rows for 2015 through 2026. As the twin test shows, 2024's offset of 227, added
  // to Naw-Rúz on 20 March, lands on 2 November.
  const std::uint8_t naw_ruz_2015[] = {21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21};
  const std::uint16_t twin_2015[] = {237, 226, 215, 233, 222, 212, 231, 219, 209, 227, 216, 234};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(badi_naw_ruz_days[i], naw_ruz_2015[i]) << 2015 + i;
    EXPECT_EQ(badi_twin_days[i], twin_2015[i]) << 2015 + i;
  }
  const std::uint8_t naw_ruz_2317[] = {21, 21, 22, 21, 21};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(badi_naw_ruz_days[302 + i], naw_ruz_2317[i]) << 2317 + i;
  // The bounds cover the whole of both tables, so any entry outside 19-22 or 206-237 fails here.
  const auto [n_lo, n_hi] = std::minmax_element(badi_naw_ruz_days.begin(), badi_naw_ruz_days.end());
  const auto [t_lo, t_hi] = std::minmax_element(badi_twin_days.begin(), badi_twin_days.end());
  EXPECT_EQ(*n_lo, 19);
  EXPECT_EQ(*n_hi, 22);
  EXPECT_EQ(*t_lo, 206);
  EXPECT_EQ(*t_hi, 237);
}

// The Naw-Rúz days the Bahá'í World Centre published for 2015-2064, one
// digit a year: the March day minus 20.
TEST(BadiTables, PublishedNawRuz2015To2064) {
  constexpr std::string_view published = "10011001100110001000100010001000100010001000000000";
  for (std::size_t i = 0; i < published.size(); ++i) {
    EXPECT_EQ(badi_naw_ruz_days[i], 20 + (published[i] - '0')) << 2015 + i;
  }
}

// Years whose Naw-Rúz the table lacks, including the 32-bit extremes, give no date.
TEST(BadiNawRuz, DaysAndLimits) {
  EXPECT_EQ(badi_naw_ruz(2015), g(2015, 3, 21));
  EXPECT_EQ(badi_naw_ruz(2024), g(2024, 3, 20));
  EXPECT_EQ(badi_naw_ruz(2025), g(2025, 3, 20));
  EXPECT_EQ(badi_naw_ruz(2026), g(2026, 3, 21));
  EXPECT_EQ(badi_naw_ruz(2014), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(2322), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(INT32_MIN), std::nullopt);
  EXPECT_EQ(badi_naw_ruz(INT32_MAX), std::nullopt);
}

TEST(BadiDateToJdn, MonthsDaysAndLimits) {
  struct Case { std::int32_t year; std::uint8_t month, day; std::optional<DayNumber> want; };
  // Months have 19 days counted from Naw-Rúz: 2024's month 2 starts on 20 March + 19 = 8 April,
  // and month 18 day 19 is Naw-Rúz + 341. Month 19 follows the intercalary days and ends on the
  // eve of the next Naw-Rúz. So 2321, whose next Naw-Rúz lies past the table, has no month 19.
  const Case cases[] = {
      {2024, 1, 1, g(2024, 3, 20)},   {2024, 2, 1, g(2024, 4, 8)},    {2024, 18, 19, g(2025, 2, 24)},
      {2024, 19, 1, g(2025, 3, 1)},   {2024, 19, 19, g(2025, 3, 19)}, {2025, 19, 1, g(2026, 3, 2)},
      {2024, 1, 0, std::nullopt},     {2024, 1, 20, std::nullopt},    {2024, 0, 1, std::nullopt},
      {2024, 20, 1, std::nullopt},    {2321, 18, 19, g(2321, 3, 21) + 341},
      {2321, 19, 1, std::nullopt},    {2014, 1, 1, std::nullopt},     {INT32_MAX, 19, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(badi_date_to_jdn(c.year, c.month, c.day), c.want) << c.year << "/" << +c.month << "/" << +c.day;
  }
}

TEST(BadiDates, IntercalaryDaysAndMonths) {
  // 2024's gap runs from 25 to 28 February 2025, four days. 2025's runs from 25 February to 1
  // March 2026, five days.
  EXPECT_EQ(badi(2024, {0, 1, 1}), (Spans{{g(2025, 2, 25), 4}}));
  EXPECT_EQ(badi(2025, {0, 7, 9}), (Spans{{g(2026, 2, 25), 5}}));  // day and days unused
  EXPECT_EQ(badi(2320, {0, 1, 1}).at(0).start, g(2320, 3, 21) + 342);
  // The intercalary days of the last table year need the next Naw-Rúz, so none are produced.
  EXPECT_EQ(badi(2321, {0, 1, 1}), Spans{});
  EXPECT_EQ(badi(2024, {19, 1, 19}), (Spans{{g(2025, 3, 1), 19}}));
  EXPECT_EQ(badi(2024, {4, 8, 0}), (Spans{{g(2024, 3, 20) + 3 * 19 + 7, 1}}));  // days 0 counts as 1
  EXPECT_EQ(badi(2024, {20, 1, 1}), Spans{});
  EXPECT_EQ(badi(2024, {1, 20, 1}), Spans{});
  EXPECT_EQ(badi(2014, {1, 1, 1}), Spans{});
  EXPECT_EQ(badi(INT32_MAX, {0, 1, 1}), Spans{});
  // Every year's intercalary days fill the gap between the 18th and 19th months.
  for (std::int32_t year = kBadiFirstYear; year < kBadiLastYear; ++year) {
    const Spans span = badi(year, {0, 1, 1});
    ASSERT_EQ(span.size(), 1u) << year;
    EXPECT_TRUE(span[0].days == 4 || span[0].days == 5) << year;
    EXPECT_EQ(span[0].start, *badi_date_to_jdn(year, 18, 19) + 1) << year;
    EXPECT_EQ(span[0].start + span[0].days, *badi_date_to_jdn(year, 19, 1)) << year;
  }
}

TEST(BadiTwin, FirstAndSecondDay) {
  struct Case { std::int32_t year; std::uint8_t day; std::optional<DayNumber> want; };
  // A twin day is Naw-Rúz plus the year's table offset, and the second day is one later. Day
  // values other than 1 and 2 give nothing.
  const Case cases[] = {
      {2024, 1, g(2024, 11, 2)},  {2024, 2, g(2024, 11, 3)},  {2025, 1, g(2025, 10, 22)},
      {2025, 2, g(2025, 10, 23)}, {2015, 1, g(2015, 11, 13)}, {2015, 2, g(2015, 11, 14)},
      {2024, 3, std::nullopt},    {2024, 0, std::nullopt},    {2322, 1, std::nullopt},
      {2321, 1, g(2321, 3, 21) + badi_twin_days[306]},
  };
  for (const Case& c : cases) {
    const Spans want = c.want ? Spans{{*c.want, 1}} : Spans{};
    EXPECT_EQ(twin(c.year, c.day), want) << c.year << " " << +c.day;
  }
}

TEST(BadiMonths, NineteenFirstDays) {
  // These are day 1 of each month; the first 18 are spaced 19 days apart from Naw-Rúz.
  const Spans firsts = months(2024, 1);
  ASSERT_EQ(firsts.size(), 19u);
  for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(firsts[i], (DaySpan{g(2024, 3, 20) + 19 * static_cast<DayNumber>(i), 1}));
  EXPECT_EQ(firsts[18], (DaySpan{g(2025, 3, 1), 1}));
  // The last table year lacks month 19, and day 0 or day 20 gives nothing.
  EXPECT_EQ(months(2321, 1).size(), 18u);
  EXPECT_EQ(months(2024, 20).size(), 0u);
  EXPECT_EQ(months(2024, 0).size(), 0u);
  // Year 2014 has only its 19th month, which ends on the eve of Naw-Rúz 2015.
  EXPECT_EQ(months(2014, 1), (Spans{{g(2015, 3, 2), 1}}));
  EXPECT_EQ(months(2013, 1), Spans{});
}

}  // namespace
}  // namespace kavra
