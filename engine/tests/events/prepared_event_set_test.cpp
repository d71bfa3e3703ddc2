#include "kavra/prepared_event_set.hpp"

#include "kavra/json_reader.hpp"

#include "../fixture_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavra {
namespace {

PreparedEventSet selection_fixture() {
  auto set = parse_event_package(testing_support::fixture_text("selection.json"));
  EXPECT_TRUE(set) << set.error();
  return set ? std::move(*set) : PreparedEventSet{};
}

using Days = std::vector<std::uint8_t>;

// Transliterations and group names ride along by position; names that do
// not read leave the file readable, without them.
TEST(PreparedEventSet, TransliterationsAndGroupNamesWhenTheyRead) {
  struct Case {
    const char* names;  // the second event's "translit" and the group's "name"
    std::vector<std::string> translits;
    std::vector<std::string> group_names;  // English
  };
  const auto text = [](const char* names) {
    return std::string(R"({"events": [
        {"key": "a", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1}, "title": {"en": "A"}},
        {"key": "b", "rule": {"kind": "fixed", "calendar": "jalali", "month": 1, "day": 2}, "translit": )") +
           names + R"(]})";
  };
  for (const Case& c : std::vector<Case>{
           {R"("Bee"}], "groups": [{"key": "iran", "name": {"en": "Iran", "fa": "ایران"}, "events": []})", {"", "Bee"}, {"Iran"}},
           {R"("Bee"}], "groups": [{"key": "iran", "events": []})", {"", "Bee"}, {""}},
           {R"("Bee"}], "groups": [{"key": "iran", "name": "Iran", "events": []})", {"", ""}, {}},
           {R"(5}], "groups": [{"key": "iran", "name": {"en": "Iran"}, "events": []})", {"", ""}, {}},
       }) {
    const auto set = parse_event_package(text(c.names));
    ASSERT_TRUE(set) << c.names << ": " << set.error();
    std::vector<std::string> translits, group_names;
    for (const Display& entry : set->display) translits.push_back(entry.translit);
    for (const GroupDisplay& group : set->group_display) group_names.push_back(group.name.en);
    EXPECT_EQ(translits, c.translits) << c.names;
    EXPECT_EQ(group_names, c.group_names) << c.names;
    EXPECT_EQ(set->display[1].key, "b") << c.names;
  }
}

TEST(PreparedEventSet, StartsWithGroupIranAndDisplayEntries) {
  const PreparedEventSet set = selection_fixture();
  ASSERT_EQ(set.events.size(), 6u);
  ASSERT_TRUE(set.selection);
  EXPECT_EQ(set.selection->selected, (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(set.selection->levels[2], 2);
  EXPECT_TRUE(set.selection->substitutes.empty());
  ASSERT_EQ(set.display.size(), 6u);
  EXPECT_EQ(set.display[0].category, "cultural");
  EXPECT_EQ(set.display[0].title.en, "A");
  EXPECT_EQ(set.display[1].title.en, "");
}

TEST(PreparedEventSet, LevelsDayOffListsAndSubstitutes) {
  PreparedEventSet set = selection_fixture();
  select_events(set, {"x", "y", "x", "nope"}, {});
  const EventSelection& s = *set.selection;
  // a: levels 2 (x) and 1 (y); b: x's member has no level (importance 2);
  // c: importance 1; d: y only; the second "a" and "e": never.
  EXPECT_EQ(s.selected, (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(s.levels, (std::vector<std::uint8_t>{1, 2, 1, 2, kNoLevel, kNoLevel}));
  EXPECT_EQ(s.day_off_lists[0], (std::vector<DayOff>{true}));
  EXPECT_EQ(s.day_off_lists[1], (std::vector<DayOff>{Days{1, 7}, Days{1}}));
  EXPECT_TRUE(s.day_off_lists[2].empty());
  ASSERT_EQ(s.substitutes.size(), 2u);
  EXPECT_EQ(s.substitutes[0].event, 2u);
  EXPECT_EQ(s.substitutes[0].group, 0);
  EXPECT_EQ(s.substitutes[0].policy, Substitute::NearestWeekday);
  EXPECT_EQ(s.substitutes[0].day_off, DayOff(false));
  EXPECT_EQ(s.substitutes[1].event, 1u);
  EXPECT_EQ(s.substitutes[1].group, 1);
  EXPECT_EQ(s.substitutes[1].policy, Substitute::NextFreeWeekday);
  EXPECT_EQ(s.substitutes[1].day_off, DayOff(Days{1}));

  PreparedEventSet once = selection_fixture();
  select_events(once, {"x", "y"}, {});
  EXPECT_EQ(once.selection->levels, s.levels);
  EXPECT_EQ(once.selection->day_off_lists, s.day_off_lists);
}

TEST(PreparedEventSet, PicksOverrideGroupLevelsAndAddNoDayOff) {
  PreparedEventSet set = selection_fixture();
  select_events(set, {"y"}, {"b", "e", "a", "nope"});
  const EventSelection& s = *set.selection;
  EXPECT_EQ(s.selected, (std::vector<std::uint8_t>{1, 1, 0, 1, 0, 1}));
  EXPECT_EQ(s.levels, (std::vector<std::uint8_t>{1, 1, kNoLevel, 2, kNoLevel, 1}));
  EXPECT_TRUE(s.day_off_lists[5].empty());

  select_events(set, {}, {});
  EXPECT_EQ(set.selection->selected, (std::vector<std::uint8_t>(6, 0)));

  select_all_events(set);
  EXPECT_EQ(set.selection->selected, (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(set.selection->levels, (std::vector<std::uint8_t>{1, 1, 1, 1, kNoLevel, 1}));
}

// Selecting all is listing every group's and every event's key, down to the
// day-off lists and substitutes, repeated keys included.
TEST(PreparedEventSet, SelectingAllIsListingEveryKey) {
  for (PreparedEventSet set : {selection_fixture(), builtin_event_set()}) {
    std::vector<std::string> groups;
    for (const GroupDef& group : set.groups) groups.push_back(group.key);
    std::vector<std::string> events;
    for (const EventDef& event : set.events) events.push_back(event.key);
    select_events(set, groups, events);
    const EventSelection listed = *set.selection;
    select_all_events(set);
    const EventSelection& all = *set.selection;
    EXPECT_EQ(all.selected, listed.selected);
    EXPECT_EQ(all.levels, listed.levels);
    EXPECT_EQ(all.day_off_lists, listed.day_off_lists);
    ASSERT_EQ(all.substitutes.size(), listed.substitutes.size());
    for (std::size_t i = 0; i < all.substitutes.size(); ++i) {
      const SubstituteEntry& a = all.substitutes[i];
      const SubstituteEntry& b = listed.substitutes[i];
      EXPECT_TRUE(a.event == b.event && a.group == b.group && a.policy == b.policy && a.day_off == b.day_off) << i;
    }
    EXPECT_GT(std::count(all.selected.begin(), all.selected.end(), 1), 0);
  }
}

TEST(PreparedEventSet, NoGroupsNoSelection) {
  for (const char* text : {R"({"events": [{"key": "a", "rule": ["badi_months"]}]})",
                           R"({"events": [{"key": "a", "rule": ["badi_months"]}], "groups": []})"}) {
    auto set = parse_event_package(text);
    ASSERT_TRUE(set) << set.error();
    EXPECT_FALSE(set->selection);
    select_events(*set, {"iran"}, {"a"});
    EXPECT_FALSE(set->selection);
  }
}

TEST(PreparedEventSet, HandBuiltSetsResolveTheirMembers) {
  PreparedEventSet set;
  set.events.push_back({"k", UnknownRule{}, false, 3, {}, {}});
  set.groups.push_back({"g", {Member{"k", true, {}, {}}, Member{"none", true, {}, {}}}});
  select_events(set, {"g"}, {});
  ASSERT_TRUE(set.selection);
  EXPECT_EQ(set.selection->levels, (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(set.selection->day_off_lists[0].size(), 1u);
  // Resolved indices left behind by a set cut short name no event.
  set.member_events = {{0, 7}};
  select_events(set, {"g"}, {});
  EXPECT_EQ(set.selection->selected, (std::vector<std::uint8_t>{1}));
}

TEST(DayOffCovers, FlagsAndDayLists) {
  struct Case { DayOff day_off; std::uint8_t span_index; bool covers; };
  const Case cases[] = {
      {true, 0, true},          {true, 9, true},          {false, 0, false},
      {false, 1, false},        {Days{1, 7}, 1, true},    {Days{1, 7}, 7, true},
      {Days{1, 7}, 2, false},   {Days{1}, 0, true},       {Days{}, 1, false},
      {Days{0}, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(day_off_covers(c.day_off, c.span_index), c.covers) << int(c.span_index);
  }
}

TEST(ParseEventPackage, FaultsOfEitherPass) {
  const auto bad_set = parse_event_package(R"({"events": [{"key": "a"}]})");
  ASSERT_FALSE(bad_set);
  EXPECT_EQ(bad_set.error(), "missing field `rule` at line 1 column 24");
  const auto bad_display =
      parse_event_package(R"({"events": [{"key": "a", "rule": ["lunar"], "title": 5}]})");
  ASSERT_FALSE(bad_display);
  EXPECT_EQ(bad_display.error(), "invalid type: integer `5`, expected struct Titles at line 1 column 54");
}

// What the built-in data fixes: its header, its groups in order and its
// overrides. Its events are product content and not tested here.
TEST(BuiltinEventSet, HeaderGroupsAndOverrides) {
  json::JsonValue root;
  std::string error;
  ASSERT_TRUE(json::parse_json(builtin_events_text(), root, error)) << error;
  const auto member = [&](std::string_view name) -> const json::JsonValue* {
    for (const auto& m : root.object)
      if (m.name == name) return &m.value;
    return nullptr;
  };
  ASSERT_TRUE(member("schema_version") && member("channel") && member("package_version") &&
              member("created_at"));
  EXPECT_EQ(member("schema_version")->number.unsigned_value, 1u);
  EXPECT_EQ(member("channel")->string, "dev");
  EXPECT_EQ(member("package_version")->number.unsigned_value, 0u);
  EXPECT_EQ(member("created_at")->string, "2026-11-12T23:52:26Z");

  const PreparedEventSet set = builtin_event_set();
  const std::vector<std::string> keys = {
      "iran", "united-states", "canada", "united-kingdom", "germany", "france", "australia",
      "israel", "christianity", "judaism", "zoroastrianism", "bahai", "mandaean", "hinduism",
      "sikhism", "armenian", "assyrian", "kurdish", "baloch", "iranian-arab", "lur", "azerbaijani",
      "turkmen", "qashqai", "gilak", "mazandarani", "talysh", "buddhism", "eastern-orthodox",
      "eastern-orthodox-new-calendar", "yezidi", "yarsan", "druze", "bakhtiari", "georgian",
      "persian-gulf-islanders"};
  ASSERT_EQ(set.groups.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(set.groups[i].key, keys[i]);

  struct Move { const char* event; std::int32_t year; std::uint8_t month, day; };
  const Move moves[] = {{"early-may-bank-holiday", 1995, 5, 8},
                        {"spring-bank-holiday", 2002, 6, 4},
                        {"spring-bank-holiday", 2012, 6, 4},
                        {"early-may-bank-holiday", 2020, 5, 8},
                        {"spring-bank-holiday", 2022, 6, 2}};
  ASSERT_EQ(set.overrides.size(), std::size(moves));
  std::vector<Override> by_year = set.overrides;  // the file may list them in any order
  std::stable_sort(by_year.begin(), by_year.end(),
                   [](const Override& a, const Override& b) { return a.year.year < b.year.year; });
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    const Override& o = by_year[i];
    EXPECT_EQ(o.event, moves[i].event);
    EXPECT_EQ(o.year, (YearRef{Calendar::Gregorian, moves[i].year}));
    EXPECT_EQ(o.action, Action::Move);
    EXPECT_EQ(o.date, (DateRef{Calendar::Gregorian, moves[i].year, moves[i].month, moves[i].day}));
  }
  // Every member names an event, and the default selection is group "iran".
  for (const auto& indices : set.member_events)
    for (std::uint32_t index : indices) EXPECT_NE(index, kNoEvent);
  ASSERT_TRUE(set.selection);
  EXPECT_EQ(set.display.size(), set.events.size());
}

}  // namespace
}  // namespace kavra
