// The "crescent" rules of Iran's lunar holidays, evaluated by the engine's
// own crescent calendar: each holiday has many rules, one per run of Jalali
// years, and together they must give the holiday exactly once a lunar year
// over the whole table, with no year missed and none doubled.
#include "kavra/crescent.hpp"
#include "kavra/jalali.hpp"
#include "kavra/prepared_event_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kavra {
namespace {

struct LunarRule {
  CrescentRule rule;
  std::int32_t first_year;  // Jalali, both inclusive
  std::int32_t last_year;
};

// The key without the first Jalali year of its run ("ashura-1403" -> "ashura").
std::string holiday_of(const std::string& key) {
  std::string base = key;
  if (base.size() > 2 && base.compare(base.size() - 2, 2, "-2") == 0) base.resize(base.size() - 2);
  return base.substr(0, base.rfind('-'));
}

TEST(BuiltinCrescentRules, EachLunarHolidayOnceALunarYear) {
  const auto set = parse_event_package(builtin_events_text());
  ASSERT_TRUE(set) << set.error();
  std::map<std::string, std::vector<LunarRule>> holidays;
  for (const EventDef& e : set->events) {
    const auto* rule = std::get_if<CrescentRule>(&e.rule);
    if (!rule) continue;
    ASSERT_TRUE(e.valid_from && e.valid_to) << e.key;
    holidays[holiday_of(e.key)].push_back({*rule, e.valid_from->year, e.valid_to->year});
  }
  ASSERT_EQ(holidays.size(), 17u);  // the lunar days of Iran's law

  for (const auto& [holiday, rules] : holidays) {
    SCOPED_TRACE(holiday);
    std::vector<DayNumber> days;
    for (const LunarRule& r : rules) {
      std::vector<DaySpan> spans;
      for (std::int32_t year = r.first_year + 620; year <= r.last_year + 622; ++year) crescent_dates(r.rule, year, spans);
      for (const DaySpan& s : spans) {
        const auto j = jdn_to_jalali(s.start);
        ASSERT_TRUE(j);
        if (j->date.year >= r.first_year && j->date.year <= r.last_year) days.push_back(s.start);
      }
    }
    std::sort(days.begin(), days.end());
    ASSERT_GT(days.size(), 300u);  // some 333 lunar years from 1999 to 2322
    for (std::size_t i = 1; i < days.size(); ++i) {
      const DayNumber gap = days[i] - days[i - 1];
      EXPECT_TRUE(gap >= 353 && gap <= 356) << "day " << days[i] << " comes " << gap << " days after the last";
    }
    // The first and last lie within a lunar year of the table's ends, or of
    // the year the holiday was instituted.
    std::int32_t first_year = rules.front().first_year;
    for (const LunarRule& r : rules) first_year = std::min(first_year, r.first_year);
    const DayNumber from = std::max<DayNumber>(2451493, jalali_year_start(first_year).day);
    EXPECT_GE(days.front(), from);
    EXPECT_LT(days.front(), from + 356);
    EXPECT_GT(days.back(), crescent_last_day() - 356);
  }
}

}  // namespace
}  // namespace kavra
