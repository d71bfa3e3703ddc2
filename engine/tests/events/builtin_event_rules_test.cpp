// The built-in event data as the engine reads it: the whole file loads, no
// rule, feast, shift or festival falls back to a catch-all that would
// silently yield nothing, and every festival has a date about once a year.
#include "kavra/prepared_event_set.hpp"

#include "kavra/panchang.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace kavra {
namespace {

TEST(BuiltinEventRules, EveryRuleIsKnownToTheEngine) {
  const auto set = parse_event_package(builtin_events_text());
  ASSERT_TRUE(set) << set.error();
  ASSERT_GT(set->events.size(), 500u);
  ASSERT_EQ(set->display.size(), set->events.size());
  for (std::size_t i = 0; i < set->events.size(); ++i) {
    const EventDef& e = set->events[i];
    SCOPED_TRACE(e.key);
    EXPECT_NE(rule_kind(e.rule), RuleKind::Unknown);
    if (const auto* r = std::get_if<CatholicRule>(&e.rule)) {
      EXPECT_NE(r->feast, CatholicFeast::Unknown);
    }
    if (const auto* r = std::get_if<HebrewRule>(&e.rule); r && r->shift) {
      EXPECT_NE(*r->shift, HebrewShift::Unknown);
    }
    if (const auto* r = std::get_if<PanchangRule>(&e.rule)) {
      // A known festival, which the table dates about once a year.
      ASSERT_NE(r->festival, kUnknownFestival);
      std::size_t count = 0;
      for (std::int32_t year = 2001; year <= 2100; ++year)
        count += panchang_dates(year, static_cast<std::size_t>(r->festival)).count;
      EXPECT_NEAR(static_cast<double>(count), 100.0, 5.0);
    }
    EXPECT_EQ(set->display[i].key, e.key);
    EXPECT_FALSE(set->display[i].title.en.empty());
    EXPECT_FALSE(set->display[i].title.fa.empty());
  }
}

}  // namespace
}  // namespace kavra
