// The built-in rules of the table-driven and lunisolar kinds (the festival
// table's in builtin_event_rules_test.cpp), evaluated by the engine's own
// calendars over a century: each gives its feast about
// once a year (the Nineteen-Day Feast nineteen times), so that a month, day
// or festival that the calendar cannot place is caught here rather than by a
// user who finds a feast missing.
#include "kavra/badi.hpp"
#include "kavra/chinese.hpp"
#include "kavra/hebrew.hpp"
#include "kavra/japan_equinox.hpp"
#include "kavra/tibetan.hpp"

#include <gtest/gtest.h>

#include "builtin_events_json.hpp"

#include <string>
#include <vector>

namespace kavra {
namespace {

using test_json::member;

std::uint8_t u8(const json::JsonValue& rule, std::string_view name, std::uint8_t fallback) {
  return static_cast<std::uint8_t>(test_json::integer(rule, name, fallback));
}

std::int32_t i32(const json::JsonValue& rule, std::string_view name) {
  return static_cast<std::int32_t>(test_json::integer(rule, name, 0));
}

std::optional<HebrewShift> shift_of(const json::JsonValue& rule) {
  const auto* v = member(rule, "shift");
  if (!v || v->type != json::JsonType::String) return std::nullopt;
  const std::string_view names[] = {"shoah", "independence", "memorial", "sabbath_postponed", "thursday_before", "selichot"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (v->string == names[i]) return static_cast<HebrewShift>(i);
  return HebrewShift::Unknown;
}

// The starts of the rule's runs in Gregorian year `year`; false for a kind
// this test does not evaluate.
bool starts_in(const json::JsonValue& rule, std::int32_t year, std::size_t& count) {
  const std::string& kind = member(rule, "kind")->string;
  std::vector<DaySpan> spans;
  if (kind == "chinese") {
    chinese_dates(ChineseRule{u8(rule, "month", 0), u8(rule, "day", 0), u8(rule, "days", 1)}, year, spans);
  } else if (kind == "tibetan") {
    tibetan_dates(TibetanRule{u8(rule, "month", 0), u8(rule, "day", 0), u8(rule, "days", 1)}, year, spans);
  } else if (kind == "badi") {
    badi_dates(BadiRule{u8(rule, "month", 0), u8(rule, "day", 1), u8(rule, "days", 1)}, year, spans);
  } else if (kind == "badi_twin") {
    badi_twin_dates(BadiTwinRule{u8(rule, "day", 1)}, year, spans);
  } else if (kind == "badi_months") {
    badi_months_dates(BadiMonthsRule{u8(rule, "day", 1)}, year, spans);
  } else if (kind == "japan_equinox") {
    const bool autumn = member(rule, "season")->string == "autumn";
    japan_equinox_dates(JapanEquinoxRule{autumn ? EquinoxSeason::Autumn : EquinoxSeason::Spring, i32(rule, "offset"), u8(rule, "days", 1)},
                        year, spans);
  } else if (kind == "hebrew") {
    const auto* adar_i = member(rule, "adar_i");
    hebrew_dates(HebrewRule{u8(rule, "month", 0), u8(rule, "day", 0), u8(rule, "days", 1), shift_of(rule), adar_i && adar_i->boolean},
                 year, spans);
  } else {
    return false;
  }
  count += spans.size();
  return true;
}

TEST(BuiltinCalendarRules, EachFeastAboutOnceAYear) {
  json::JsonValue root;
  std::string error;
  ASSERT_TRUE(json::parse_json(builtin_events_text(), root, error)) << error;
  // The Badí' tables begin with 2015; every other table covers 2001-2100.
  std::size_t checked = 0;
  for (const auto& e : member(root, "events")->array) {
    const auto& rule = *member(e, "rule");
    const std::string& kind = member(rule, "kind")->string;
    const std::int32_t first = kind.rfind("badi", 0) == 0 ? 2015 : 2001, last = 2100;
    std::size_t total = 0;
    bool evaluated = true;
    for (std::int32_t year = first; year <= last && evaluated; ++year) evaluated = starts_in(rule, year, total);
    if (!evaluated) continue;
    ++checked;
    SCOPED_TRACE(member(e, "key")->string);
    const auto* adar_i = member(rule, "adar_i");
    const double years = last - first + 1;
    // Leap years only (7 in 19) for Adar I; 19 feasts a year for the monthly one.
    const double expected = (adar_i && adar_i->boolean) ? years * 7 / 19 : kind == "badi_months" ? years * 19 : years;
    EXPECT_NEAR(static_cast<double>(total), expected, 3.0 + expected * 0.02);
  }
  EXPECT_GT(checked, 50u);
}

}  // namespace
}  // namespace kavra
