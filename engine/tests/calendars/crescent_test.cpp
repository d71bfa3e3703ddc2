#include "kavra/crescent.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "lunisolar_support.hpp"

namespace kavra {
namespace {

using testing_support::g;

bool thirty_days(std::size_t month) { return (crescent_month_bits[month / 8] >> (month % 8)) & 1u; }

TEST(CrescentTable, LayoutAndTotals) {
  int set = 0;
  for (std::uint8_t byte : crescent_month_bits) set += std::popcount(byte);
  EXPECT_EQ(set, 2115);
  EXPECT_EQ(crescent_month_bits.back() >> 2, 0) << "bits past month 3985 are clear";
  EXPECT_EQ(crescent_last_day(), g(2322, 2, 18));
  // Iran's record: 1420/8 to 1421/1 have 30, 29, 30, 30, 29, 30 days.
  const bool first_six[] = {true, false, true, true, false, true};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(thirty_days(i), first_six[i]) << i;
}

// Every month start that Iran published from 10 November 1999 on is a
// lunar day 1 of the table, and the table has no month start in between.
TEST(CrescentTable, ReproducesIransRecord) {
  std::ifstream in(KAVRA_IRAN_LUNAR_MONTHS);
  ASSERT_TRUE(in) << KAVRA_IRAN_LUNAR_MONTHS;
  const std::regex line_form(R"(^\*?(\d+)/(\d+) (\d{4})-(\d\d)-(\d\d)\b.*)");
  std::vector<DayNumber> starts;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, line_form)) continue;
    const DayNumber day = g(std::stoi(m[3]), static_cast<std::uint8_t>(std::stoi(m[4])),
                            static_cast<std::uint8_t>(std::stoi(m[5])));
    if (day >= kCrescentFirstDay) starts.push_back(day);
  }
  ASSERT_EQ(starts.size(), 327u);  // 1420/8 to 1447/10
  EXPECT_EQ(starts.front(), kCrescentFirstDay);
  EXPECT_EQ(starts.back(), g(2026, 3, 21));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const auto lunar = crescent_lunar_day(starts[i]);
    ASSERT_TRUE(lunar);
    EXPECT_EQ(lunar->day, 1) << "month " << i;
    if (i + 1 < starts.size()) {
      EXPECT_EQ(lunar->month_length, starts[i + 1] - starts[i]) << "month " << i;
    }
  }
}

TEST(CrescentLunarDay, TableEdges) {
  EXPECT_EQ(crescent_lunar_day(kCrescentFirstDay - 1), std::nullopt);
  EXPECT_EQ(crescent_lunar_day(kCrescentFirstDay), (LunarDay{kCrescentFirstDay, 30, 1}));
  EXPECT_EQ(crescent_lunar_day(kCrescentFirstDay + 29), (LunarDay{kCrescentFirstDay, 30, 30}));
  EXPECT_EQ(crescent_lunar_day(kCrescentFirstDay + 30)->day, 1);
  EXPECT_EQ(crescent_lunar_day(crescent_last_day() + 1), std::nullopt);
  const auto last = crescent_lunar_day(crescent_last_day());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->day, last->month_length);
  EXPECT_EQ(crescent_lunar_day(INT32_MIN), std::nullopt);
  EXPECT_EQ(crescent_lunar_day(INT32_MAX), std::nullopt);
}

CrescentRule rule(std::uint8_t day, std::uint8_t from_month, std::uint8_t from_day, std::uint8_t to_month,
                  std::uint8_t to_day, std::int32_t offset = 0) {
  CrescentRule r;
  r.day = day;
  r.from = {from_month, from_day};
  r.to = {to_month, to_day};
  r.offset = offset;
  return r;
}

// The first days of the rule's runs in `year`, each run checked for its length.
std::vector<DayNumber> dates(std::int32_t year, const CrescentRule& r) {
  std::vector<DaySpan> spans;
  crescent_dates(r, year, spans);
  std::vector<DayNumber> starts;
  for (const DaySpan& s : spans) {
    EXPECT_EQ(s.days, r.days == 0 ? 1 : r.days);
    starts.push_back(s.start);
  }
  return starts;
}

TEST(CrescentDates, TwelfthBetweenMehr30AndAban30) {
  // Iran's record: 1445/4 from 17 October 2023, 1446/5 from 3 November 2024,
  // 1447/5 from 23 October 2025.
  const CrescentRule twelfth = rule(12, 7, 30, 8, 30);
  using V = std::vector<DayNumber>;
  EXPECT_EQ(dates(2023, twelfth), V{g(2023, 10, 28)});
  EXPECT_EQ(dates(2024, twelfth), V{g(2024, 11, 14)});
  EXPECT_EQ(dates(2025, twelfth), V{g(2025, 11, 3)});
  CrescentRule moved = twelfth;
  moved.offset = 3;
  moved.days = 3;
  EXPECT_EQ(dates(2024, moved), V{g(2024, 11, 17)});
  moved.days = 0;  // counts as 1
  EXPECT_EQ(dates(2024, moved), V{g(2024, 11, 17)});
}

TEST(CrescentDates, NothingOutsideTheWindowOrTable) {
  using V = std::vector<DayNumber>;
  // From after to within the Jalali year.
  EXPECT_EQ(dates(2024, rule(12, 8, 30, 7, 30)), V{});
  // 30 Esfand exists only in 366-day years: 1403 has it (20 March 2025), 1404 not.
  EXPECT_EQ(dates(2025, rule(1, 12, 1, 12, 30)), V{g(2025, 3, 2)});
  EXPECT_EQ(dates(2026, rule(1, 12, 1, 12, 30)), V{});
  // Days before 10 November 1999 have no lunar day: the first day-1 in a
  // window opening in September 1999 is the table's first day.
  EXPECT_EQ(dates(1999, rule(1, 7, 1, 8, 30)), V{g(1999, 11, 10)});
  EXPECT_EQ(dates(1999, rule(1, 7, 1, 8, 18)), V{});
  // A window after 18 February 2322, and a lunar day no month has.
  EXPECT_EQ(dates(2322, rule(1, 1, 1, 12, 29)), V{});
  EXPECT_EQ(dates(2024, rule(31, 1, 1, 12, 29)), V{});
  EXPECT_EQ(dates(2024, rule(0, 1, 1, 12, 29)), V{});
  // Years far outside every calendar, and offsets at the 32-bit limits.
  EXPECT_EQ(dates(INT32_MIN, rule(1, 1, 1, 12, 29)), V{});
  EXPECT_EQ(dates(INT32_MAX, rule(1, 1, 1, 12, 29)), V{});
  EXPECT_EQ(dates(2024, rule(12, 7, 30, 8, 30, INT32_MAX)), V{});
  EXPECT_EQ(dates(2024, rule(12, 7, 30, 8, 30, INT32_MIN)), V{});
}

TEST(CrescentDates, BothJalaliYearsAndTheGregorianYearTest) {
  using V = std::vector<DayNumber>;
  // Day 1 of the month that starts in Dey: Jalali 1402 gives 13 January 2024
  // (1445/7), 1403 gives 2 January 2025 (1446/7) and 1404 22 December 2025
  // (1447/7): Gregorian 2025 takes one date from each of its Jalali years.
  const CrescentRule dey = rule(1, 10, 1, 10, 30);
  EXPECT_EQ(dates(2024, dey), V{g(2024, 1, 13)});
  EXPECT_EQ(dates(2025, dey), (V{g(2025, 1, 2), g(2025, 12, 22)}));
  // An offset that pushes the date into the next Gregorian year moves it
  // there: 2 January 2025 - 10 days belongs to 2024, and 2025 gets the date
  // from Jalali 1404 (21 December 2025 - 10).
  const CrescentRule back = rule(1, 10, 1, 10, 30, -10);
  EXPECT_EQ(dates(2024, back), (V{g(2024, 1, 3), g(2024, 12, 23)}));
  EXPECT_EQ(dates(2025, back), V{g(2025, 12, 12)});
}

}  // namespace
}  // namespace kavra
