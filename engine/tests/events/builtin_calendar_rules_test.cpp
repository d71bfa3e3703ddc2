// The built-in rules of the table-driven and lunisolar kinds (the festival
// table's in builtin_event_rules_test.cpp), evaluated by the engine's own
// calendars over a century: each gives its feast about
// once a year (the Nineteen-Day Feast nineteen times), so that a month, day
// or festival that the calendar cannot place is caught here rather than by a
// user who finds a feast missing.
#include "kavra/prepared_event_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace kavra {
namespace {

// The starts of the rule's runs in Gregorian year `year`; false for a kind
// this test does not evaluate. The rules are the event reader's, defaults
// filled in as the program fills them.
bool starts_in(const Rule& rule, std::int32_t year, std::size_t& count) {
  std::vector<DaySpan> spans;
  if (const auto* r = std::get_if<ChineseRule>(&rule)) chinese_dates(*r, year, spans);
  else if (const auto* r = std::get_if<TibetanRule>(&rule)) tibetan_dates(*r, year, spans);
  else if (const auto* r = std::get_if<BadiRule>(&rule)) badi_dates(*r, year, spans);
  else if (const auto* r = std::get_if<BadiTwinRule>(&rule)) badi_twin_dates(*r, year, spans);
  else if (const auto* r = std::get_if<BadiMonthsRule>(&rule)) badi_months_dates(*r, year, spans);
  else if (const auto* r = std::get_if<JapanEquinoxRule>(&rule)) japan_equinox_dates(*r, year, spans);
  else if (const auto* r = std::get_if<HebrewRule>(&rule)) hebrew_dates(*r, year, spans);
  else return false;
  count += spans.size();
  return true;
}

TEST(BuiltinCalendarRules, EachFeastAboutOnceAYear) {
  const auto set = parse_event_package(builtin_events_text());
  ASSERT_TRUE(set) << set.error();
  // The Badí' tables begin with 2015; every other table covers 2001-2100.
  std::size_t checked = 0;
  for (const EventDef& e : set->events) {
    const RuleKind kind = rule_kind(e.rule);
    const bool badi = kind == RuleKind::Badi || kind == RuleKind::BadiTwin || kind == RuleKind::BadiMonths;
    const std::int32_t first = badi ? 2015 : 2001, last = 2100;
    std::size_t total = 0;
    bool evaluated = true;
    for (std::int32_t year = first; year <= last && evaluated; ++year) evaluated = starts_in(e.rule, year, total);
    if (!evaluated) continue;
    ++checked;
    SCOPED_TRACE(e.key);
    const auto* hebrew = std::get_if<HebrewRule>(&e.rule);
    const double years = last - first + 1;
    // Leap years only (7 in 19) for Adar I; 19 feasts a year for the monthly one.
    const double expected = (hebrew && hebrew->adar_i) ? years * 7 / 19 : kind == RuleKind::BadiMonths ? years * 19 : years;
    EXPECT_NEAR(static_cast<double>(total), expected, 3.0 + expected * 0.02);
  }
  EXPECT_GT(checked, 50u);
}

}  // namespace
}  // namespace kavra
