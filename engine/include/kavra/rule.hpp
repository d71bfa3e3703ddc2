// The recurrence rule of an event: eighteen kinds and the unknown rule,
// tagged in JSON by the member "kind". The variant's index is the kind code
// (0 "fixed" ... 17 "panchang", 18 any other text). The kinds whose dates
// come from a calendar of their own keep their fields beside that calendar
// (hebrew.hpp, badi.hpp, chinese.hpp, tibetan.hpp, crescent.hpp,
// japan_equinox.hpp); the others are here.
//
// Integer fields are read as written: a month of 13, a day of 0 or a period
// of 0 is no reading error; the evaluation yields nothing for such a rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "kavra/badi.hpp"           // BadiRule, BadiTwinRule, BadiMonthsRule
#include "kavra/chinese.hpp"        // ChineseRule
#include "kavra/crescent.hpp"       // CrescentRule
#include "kavra/event_vocabulary.hpp"
#include "kavra/hebrew.hpp"         // HebrewRule, RoshChodeshRule
#include "kavra/japan_equinox.hpp"  // JapanEquinoxRule
#include "kavra/tibetan.hpp"        // TibetanRule

namespace kavra {

// Day `day` of month `month` of every year of `calendar`; with `eve` listed
// on the day before.
struct FixedRule {
  Calendar calendar = Calendar::Jalali;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  bool eve = false;
};

// The n-th `weekday` of the month; a negative n counts from the month's end.
struct NthWeekdayRule {
  Calendar calendar = Calendar::Jalali;
  std::uint8_t month = 0;
  Weekday weekday = Weekday::Sat;
  std::int8_t n = 0;
};

// The n-th `weekday` strictly before the yearly `before` date (n 0 and 1
// both mean the nearest), lasting `days` days.
struct WeekdayBeforeRule {
  Weekday weekday = Weekday::Sat;
  Anchor before;
  bool eve = false;
  std::uint8_t n = 1;
  std::uint8_t days = 1;
};

// `days` consecutive days from day `day` of month `month`.
struct SpanRule {
  Calendar calendar = Calendar::Jalali;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t days = 0;
};

// Western (or Orthodox) Easter Sunday plus `offset` days, lasting `days`
// days or, with `until`, up to that Gregorian month and day.
struct EasterRule {
  std::int32_t offset = 0;
  bool orthodox = false;
  std::uint8_t days = 1;
  std::optional<MonthDay> until;
};

// The yearly `anchor` date plus `offset` days, lasting `days` days.
struct RelativeRule {
  Anchor anchor;
  std::int32_t offset = 0;
  std::uint8_t days = 1;
  bool eve = false;
};

// Every `period` days from `epoch` moved by `offset` days.
struct CycleRule {
  DateRef epoch;
  std::uint16_t period = 0;
  std::int32_t offset = 0;
  std::uint8_t days = 1;
};

// A feast with its own transfer rule.
struct CatholicRule {
  CatholicFeast feast = CatholicFeast::Unknown;
};

// One festival of the stored Hindu and Sikh festival table.
struct PanchangRule {
  Festival festival = kUnknownFestival;
};

// A "kind" text that is none of the eighteen: the event keeps its index and
// yields nothing.
struct UnknownRule {};

using Rule = std::variant<FixedRule, NthWeekdayRule, WeekdayBeforeRule, SpanRule, EasterRule,
                          RelativeRule, HebrewRule, RoshChodeshRule, BadiRule, BadiTwinRule,
                          BadiMonthsRule, CycleRule, ChineseRule, TibetanRule, CrescentRule,
                          JapanEquinoxRule, CatholicRule, PanchangRule, UnknownRule>;

enum class RuleKind : std::uint8_t {
  Fixed, NthWeekday, WeekdayBefore, Span, Easter, Relative, Hebrew, RoshChodesh, Badi, BadiTwin,
  BadiMonths, Cycle, Chinese, Tibetan, Crescent, JapanEquinox, Catholic, Panchang, Unknown,
};

inline RuleKind rule_kind(const Rule& rule) { return static_cast<RuleKind>(rule.index()); }

// The "kind" texts of codes 0 to 17.
inline constexpr std::array<std::string_view, 18> kRuleKindTexts{
    "fixed", "nth_weekday", "weekday_before", "span", "easter", "relative",
    "hebrew", "rosh_chodesh", "badi", "badi_twin", "badi_months", "cycle",
    "chinese", "tibetan", "crescent", "japan_equinox", "catholic", "panchang"};

}  // namespace kavra
