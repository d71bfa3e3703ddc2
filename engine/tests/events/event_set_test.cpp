/*
 * Tests the event-data reader on small hand-written texts. It covers the object form and the
 * positional array form of each record, the defaults filled in for omitted members, the exact
 * fault message for each wrong shape, and where in the text a fault is placed. It also checks each
 * rule kind's fields and defaults, and that the built-in file and its member-sorted canonical copy
 * give the same events and dates. The display-package reader's entries and faults are tested, as
 * is the cap on group count. The helpers wrap a fragment in a one-event or one-group-member text,
 * so each case states only the part under test.
 */
#include "kavra/canonical_json.hpp"
#include "kavra/event_display.hpp"
#include "kavra/event_set.hpp"
#include "kavra/jalali.hpp"
#include "kavra/occurrence_collection.hpp"
#include "kavra/prepared_event_set.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavra {
namespace {

// The message without its position.
std::string fault(std::string_view text) {
  const auto result = read_event_set(text);
  if (result) return "ok";
  const std::string& error = result.error();
  return error.substr(0, error.find(" at line "));
}

// One event with the given rule and further event members.
std::string with_rule(std::string_view rule, std::string_view more = "") {
  // The event object stays open until more is appended, so more must begin with a comma, as in ",
  // \"importance\": 300". With more left empty, with_rule("[\"lunar\"]") gives {"events": [{"key":
  // "e", "rule": ["lunar"]}]}.
  return std::string(R"({"events": [{"key": "e", "rule": )") + std::string(rule) +
         std::string(more) + "}]}";
}

std::string with_group_member(std::string_view member) {
  // Puts one member in group g's event list next to an empty top-level event list, so the member
  // is tested alone.
  return std::string(R"({"events": [], "groups": [{"key": "g", "events": [)") +
         std::string(member) + "]}]}";
}

Rule rule_of(std::string_view rule) {
  // On a failed read the EXPECT records the failure and an UnknownRule is returned. A caller's
  // std::get for any other kind then throws bad_variant_access instead of indexing an empty event
  // list.
  const auto set = read_event_set(with_rule(rule));
  EXPECT_TRUE(set) << rule << ": " << set.error();
  return set ? set->events.at(0).rule : Rule{UnknownRule{}};
}

TEST(EventSet, EmptyFormsAndDefaults) {
  // These all read as empty sets: the object form, the three-array positional form, and [[]],
  // which leaves out the groups and overrides positions. So does an object with a version and a
  // channel of any shape.
  for (const char* text : {R"({"events": []})", R"([[], [], []])", R"([[]])",
                           R"({"schema_version": 1, "events": [], "channel": {"x": [1]}})"}) {
    const auto set = read_event_set(text);
    ASSERT_TRUE(set) << text << ": " << set.error();
    EXPECT_TRUE(set->events.empty() && set->overrides.empty() && set->groups.empty());
  }
  // The same event in three forms: an object with a tagged rule, a fully positional form, and
  // object members in any order alongside an unknown member x that is skipped.
  for (const char* text :
       {R"({"events": [{"key": "k", "rule": {"kind": "badi_months"}}]})",
        R"({"events": [["k", ["badi_months"]]]})",
        R"({"events": [{"rule": ["badi_months"], "title": {"en": "x"}, "key": "k", "x": null}]})"}) {
    const auto set = read_event_set(text);
    ASSERT_TRUE(set) << text << ": " << set.error();
    const EventDef& event = set->events.at(0);
    EXPECT_EQ(event.key, "k");
    // Defaults for omitted members: not a holiday, importance 1, and no validity years.
    EXPECT_FALSE(event.holiday);
    EXPECT_EQ(event.importance, 1);
    EXPECT_FALSE(event.valid_from || event.valid_to);
    EXPECT_EQ(rule_kind(event.rule), RuleKind::BadiMonths);
  }
}

TEST(EventSet, RecordLevelFaults) {
  struct Case { std::string text; const char* fault; };
  // Each case holds the message without its position. Array records that are too short report
  // "invalid length" with the expected count, while extra elements report "trailing characters",
  // as ["jalali", 1, 2] and the five-element group member show. day_off takes a boolean or a list
  // of u8, so null, 256, 1.5 and a string all fail as no variant.
  const Case cases[] = {
      {"{}", "missing field `events`"},
      {R"({"events": null})", "invalid type: null, expected a sequence"},
      {R"({"events": [{"key": "e"}]})", "missing field `rule`"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "importance": 300)"),
       "invalid value: integer `300`, expected u8"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "importance": null)"),
       "invalid type: null, expected u8"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "holiday": null)"),
       "invalid type: null, expected a boolean"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "key": "f")"), "duplicate field `key`"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "valid_from": {"calendar": "Gregorian", "year": 1})"),
       "unknown variant `Gregorian`, expected `jalali` or `gregorian`"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "valid_from": ["jalali"])"),
       "invalid length 1, expected struct YearRef with 2 elements"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "valid_to": ["jalali", 1, 2])"),
       "trailing characters"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "valid_to": ["jalali", 1.5])"),
       "invalid type: floating point `1.5`, expected i32"},
      {with_rule(R"({"kind": "badi_months"})", R"(, "valid_to": {"calendar": 1, "year": 1})"),
       "expected value"},
      {R"({"events": [["e"]]})", "invalid length 1, expected struct EventDef with 6 elements"},
      {R"({"events": [5]})", "invalid type: integer `5`, expected struct EventDef"},
      {R"({"events": [], "groups": "x"})", "invalid type: string \"x\", expected a sequence"},
      {R"({"events": [], "groups": [{}]})", "missing field `key`"},
      {R"({"events": [], "groups": [[]]})", "invalid length 0, expected struct GroupDef with 2 elements"},
      {with_group_member(R"({"event": "e", "day_off": null})"),
       "data did not match any variant of untagged enum DayOff"},
      {with_group_member(R"({"event": "e", "day_off": [1, 256]})"),
       "data did not match any variant of untagged enum DayOff"},
      {with_group_member(R"({"event": "e", "day_off": [1.5]})"),
       "data did not match any variant of untagged enum DayOff"},
      {with_group_member(R"({"event": "e", "day_off": "yes"})"),
       "data did not match any variant of untagged enum DayOff"},
      {with_group_member(R"({"event": "e", "level": -1})"),
       "invalid value: integer `-1`, expected u8"},
      {with_group_member(R"({"event": "e", "substitute": "Nearest_weekday"})"),
       "unknown variant `Nearest_weekday`, expected one of `nearest_weekday`, `next_free_weekday`, "
       "`sunday_to_monday`"},
      {with_group_member(R"(["e", true, null, 1, 5])"), "trailing characters"},
      {with_group_member(R"(["e", true, null, 1,])"), "trailing comma"},
      {R"({"events": [], "overrides": [{"event": "e", "year": ["jalali", 1]}]})",
       "missing field `action`"},
      {R"({"events": [], "overrides": [["e", ["jalali", 1], "delete"]]})",
       "unknown variant `delete`, expected one of `move`, `cancel`, `set_holiday`, `unset_holiday`"},
      {R"({"events": [], "overrides": [["e", ["jalali", 1], "move", ["gregorian", 1, 2]]]})",
       "invalid length 3, expected struct DateRef with 4 elements"},
      {R"({"events": []} x)", "trailing characters"},
      {R"({"events": [], "events": []})", "duplicate field `events`"},
  };
  for (const Case& c : cases) EXPECT_EQ(fault(c.text), c.fault) << c.text;
}

TEST(EventSet, FaultPositions) {
  struct Case { const char* text; const char* error; };
  const Case cases[] = {
      {"{\"events\": [\n  {\"key\": \"a\",\n   \"importance\": 256}]}",
       "invalid value: integer `256`, expected u8 at line 3 column 20"},
      // A field fault is found once the rule is held whole: placed at its end.
      {"{\"events\": [{\"key\": \"a\",\n \"rule\": {\"day\": 300, \"kind\": \"badi\"},\n \"x\": 1}]}",
       "invalid value: integer `300`, expected u8 at line 2 column 37"},
      // So is a field fault when the tag comes first; a repeated tag is met where it stands.
      {"{\"events\": [{\"key\": \"a\",\n \"rule\": {\"kind\": \"badi\", \"day\": 300},\n \"x\": 1}]}",
       "invalid value: integer `300`, expected u8 at line 2 column 37"},
      {"{\"events\": [{\"key\": \"a\",\n \"rule\": {\"kind\": \"badi\", \"month\": 1, \"kind\": \"badi\"}}]}",
       "duplicate field `kind` at line 2 column 45"},
      // A fault in the tag is placed at the tag.
      {"{\"events\": [{\"key\": \"a\", \"rule\": {\"kind\": 1, \"day\": 1}}]}",
       "invalid type: integer `1`, expected variant identifier at line 1 column 43"},
  };
  for (const Case& c : cases) {
    const auto set = read_event_set(c.text);
    ASSERT_FALSE(set) << c.text;
    EXPECT_EQ(set.error(), c.error) << c.text;
  }
}

TEST(EventSet, MembersOverridesAndUnknownMembers) {
  // Combines edge cases in one file: validity years at both ends of the i32 range, an origin
  // member of nested shape, group members in object and array form with a repeated unknown member
  // x, and overrides in both forms. One override gives its year as an object with the members
  // reversed.
  const auto set = read_event_set(R"({
    "events": [{"key": "a", "rule": ["badi_months"], "holiday": true, "importance": 0,
                "valid_from": {"calendar": "gregorian", "year": -2147483648},
                "valid_to": ["jalali", 2147483647], "origin": [[{"a": [null]}], {}]}],
    "groups": [{"key": "g", "kind": "country", "name": {"en": "G", "fa": "گ"}, "events": [
      {"event": "a"},
      {"event": "a", "day_off": true, "substitute": "sunday_to_monday", "level": 2, "x": 1, "x": 2},
      {"event": "a", "day_off": [], "level": null},
      ["a", [1, 7], null, 255]]}],
    "overrides": [{"event": "a", "year": ["gregorian", 2022], "action": "move",
                   "note": {"en": "n"}},
                  ["a", {"year": 1403, "calendar": "jalali"}, "unset_holiday",
                   {"calendar": "jalali", "year": 1403, "month": 12, "day": 30}]]})");
  ASSERT_TRUE(set) << set.error();
  const EventDef& event = set->events.at(0);
  EXPECT_TRUE(event.holiday);
  EXPECT_EQ(event.importance, 0);
  EXPECT_EQ(event.valid_from, (YearRef{Calendar::Gregorian, INT32_MIN}));
  EXPECT_EQ(event.valid_to, (YearRef{Calendar::Jalali, INT32_MAX}));
  const auto& members = set->groups.at(0).events;
  ASSERT_EQ(members.size(), 4u);
  // A member that names only its event gets day_off false and neither a substitute nor a level.
  EXPECT_EQ(members[0].day_off, DayOff(false));
  EXPECT_EQ(members[0].substitute, std::nullopt);
  EXPECT_EQ(members[0].level, std::nullopt);
  EXPECT_EQ(members[1].day_off, DayOff(true));
  EXPECT_EQ(members[1].substitute, Substitute::SundayToMonday);
  EXPECT_EQ(members[1].level, std::optional<std::uint8_t>(2));
  // An empty day_off list stays an empty list and does not become false, and a null level reads as
  // no level.
  EXPECT_EQ(members[2].day_off, DayOff(std::vector<std::uint8_t>{}));
  EXPECT_EQ(members[2].level, std::nullopt);
  // In array form, 255 in the fourth position is read as the level; it is the top of the u8 range.
  EXPECT_EQ(members[3].day_off, DayOff(std::vector<std::uint8_t>{1, 7}));
  EXPECT_EQ(members[3].level, std::optional<std::uint8_t>(255));
  ASSERT_EQ(set->overrides.size(), 2u);
  EXPECT_EQ(set->overrides[0].action, Action::Move);
  // A move override without a date still reads, with date left empty.
  EXPECT_EQ(set->overrides[0].date, std::nullopt);
  EXPECT_EQ(set->overrides[1].year, (YearRef{Calendar::Jalali, 1403}));
  EXPECT_EQ(set->overrides[1].action, Action::UnsetHoliday);
  EXPECT_EQ(set->overrides[1].date, (DateRef{Calendar::Jalali, 1403, 12, 30}));
}

TEST(Rule, KindsAndDefaults) {
  // Object members may come in any order, with kind last.
  const Rule fixed = rule_of(R"({"day": 13, "month": 1, "calendar": "jalali", "kind": "fixed"})");
  const auto& f = std::get<FixedRule>(fixed);
  EXPECT_EQ(f.calendar, Calendar::Jalali);
  EXPECT_EQ(f.month, 1);
  EXPECT_EQ(f.day, 13);
  EXPECT_FALSE(f.eve);
  // Positional fixed rule: kind, then calendar, month, day and eve. February 29 reads without
  // error.
  const auto fixed_array = std::get<FixedRule>(rule_of(R"(["fixed", "gregorian", 2, 29, true])"));
  EXPECT_EQ(fixed_array.calendar, Calendar::Gregorian);
  EXPECT_TRUE(fixed_array.eve);

  EXPECT_EQ(std::get<NthWeekdayRule>(rule_of(
                R"({"kind": "nth_weekday", "calendar": "gregorian", "month": 5, "weekday": "mon", "n": -1})"))
                .n, -1);
  // An n of 200 is accepted here, while the same value overflows nth_weekday's i8 n among the
  // Faults cases. days defaults to 1.
  const auto before = std::get<WeekdayBeforeRule>(rule_of(
      R"({"kind": "weekday_before", "weekday": "wed", "before": ["jalali", 1, 1, 1], "n": 200})"));
  EXPECT_EQ(before.weekday, Weekday::Wed);
  EXPECT_EQ(before.before, (Anchor{Calendar::Jalali, 1, 1, 1}));
  EXPECT_EQ(before.n, 200);
  EXPECT_EQ(before.days, 1);
  const auto anchor = std::get<RelativeRule>(rule_of(
      R"({"kind": "relative", "anchor": {"calendar": "gregorian", "month": 12, "day": 25}, "offset": 1})"));
  // An anchor object that omits the fourth field reads it as 0. days is still 1 by default,
  // whatever the offset.
  EXPECT_EQ(anchor.anchor, (Anchor{Calendar::Gregorian, 12, 25, 0}));
  EXPECT_EQ(anchor.days, 1);
  // until accepts an array or an object, skips extra members such as note, and reads null as
  // absent.
  const auto easter = std::get<EasterRule>(
      rule_of(R"({"kind": "easter", "offset": 57, "orthodox": true, "until": [7, 11]})"));
  EXPECT_EQ(easter.until, (MonthDay{7, 11}));
  EXPECT_EQ(std::get<EasterRule>(rule_of(R"({"kind": "easter", "offset": -2, "until": null})")).until,
            std::nullopt);
  EXPECT_EQ(std::get<EasterRule>(rule_of(
                R"({"kind": "easter", "offset": 0, "until": {"month": 12, "day": 31, "note": "x"}})"))
                .until, (MonthDay{12, 31}));
  const auto hebrew = std::get<HebrewRule>(rule_of(R"({"kind": "hebrew", "month": 7, "day": 1})"));
  EXPECT_EQ(hebrew.days, 1);
  EXPECT_EQ(hebrew.shift, std::nullopt);
  // The shift is the fifth positional value. A name the reader does not know reads as
  // HebrewShift::Unknown instead of failing.
  EXPECT_EQ(std::get<HebrewRule>(rule_of(R"(["hebrew", 1, 27, 1, "shoah"])")).shift, HebrewShift::Shoah);
  EXPECT_EQ(std::get<HebrewRule>(rule_of(R"(["hebrew", 1, 27, 1, "purim"])")).shift,
            HebrewShift::Unknown);
  // Every field is defaulted: no month, and not limited to the first day.
  const auto rosh = std::get<RoshChodeshRule>(rule_of(R"(["rosh_chodesh"])"));
  EXPECT_EQ(rosh.month, std::nullopt);
  EXPECT_FALSE(rosh.first_day_only);
  // Month 0 is accepted, and day and days both default to 1.
  const auto badi = std::get<BadiRule>(rule_of(R"({"kind": "badi", "month": 0})"));
  EXPECT_EQ(badi.day, 1);
  EXPECT_EQ(badi.days, 1);
  // A period of 0 is accepted, and offset defaults to 0 and days to 1.
  const auto cycle = std::get<CycleRule>(rule_of(
      R"({"kind": "cycle", "epoch": ["gregorian", 2019, 7, 18], "period": 0})"));
  EXPECT_EQ(cycle.epoch, (DateRef{Calendar::Gregorian, 2019, 7, 18}));
  EXPECT_EQ(cycle.period, 0);
  EXPECT_EQ(cycle.offset, 0);
  EXPECT_EQ(cycle.days, 1);
  EXPECT_EQ(std::get<ChineseRule>(rule_of(R"({"kind": "chinese", "month": 4, "day": 8})")).days, 1);
  // from and to each accept either the array or the object form of a month and day.
  const auto crescent = std::get<CrescentRule>(rule_of(
      R"({"kind": "crescent", "day": 12, "from": [7, 30], "to": {"month": 8, "day": 30}, "days": 3})"));
  EXPECT_EQ(crescent.from.month, 7);
  EXPECT_EQ(crescent.from.day, 30);
  EXPECT_EQ(crescent.to.month, 8);
  EXPECT_EQ(crescent.to.day, 30);
  EXPECT_EQ(crescent.days, 3);
  EXPECT_EQ(std::get<JapanEquinoxRule>(rule_of(R"(["japan_equinox", "autumn", -3, 7])")).season,
            Season::Autumn);
  // An unlisted feast name reads as CatholicFeast::Unknown rather than as a fault.
  EXPECT_EQ(std::get<CatholicRule>(rule_of(R"({"kind": "catholic", "feast": "annunciation"})")).feast,
            CatholicFeast::Annunciation);
  EXPECT_EQ(std::get<CatholicRule>(rule_of(R"({"kind": "catholic", "feast": "christmas"})")).feast,
            CatholicFeast::Unknown);
  EXPECT_EQ(std::get<PanchangRule>(rule_of(R"({"kind": "panchang", "festival": "diwali"})")).festival,
            Festival{1});
  // The festival value is its index in festival_names, so granth_sampuranta reads as 99, matching
  // the lookup below. Names are matched case-sensitively, so "Diwali" and "unknown" both give
  // kUnknownFestival.
  EXPECT_EQ(std::get<PanchangRule>(rule_of(R"(["panchang", "granth_sampuranta"])")).festival,
            Festival{99});
  for (const char* text : {R"({"kind": "panchang", "festival": "Diwali"})",
                           R"({"kind": "panchang", "festival": "unknown"})"}) {
    EXPECT_EQ(std::get<PanchangRule>(rule_of(text)).festival, kUnknownFestival) << text;
  }
  // Unrecognised kinds, including a wrongly cased "Fixed" and a tag with arbitrary nested members,
  // read as UnknownRule and not as faults. An unknown array rule must still carry no fields after
  // its tag.
  for (const char* text : {R"({"kind": "lunar", "x": [1, {"y": null}]})", R"({"kind": "Fixed"})",
                           R"(["lunar"])"}) {
    EXPECT_EQ(rule_kind(rule_of(text)), RuleKind::Unknown) << text;
  }
  EXPECT_EQ(festival_names()[0], "vaisakhi");
  EXPECT_EQ(festival_names()[99], "granth_sampuranta");
}

// The built-in file writes every rule tag first; its canonical form sorts
// each rule's members, which puts most tags after a field. Both read as the
// same events with the same dates.
TEST(Rule, TagFirstAndTagLaterRulesReadAlike) {
  // Canonical writing sorts members by name, which puts a fixed rule's kind after calendar and
  // day. The find confirms that such a rule exists, so the sorted read really exercises the
  // tag-later path.
  json::JsonValue tree;
  std::string error;
  ASSERT_TRUE(json::parse_json(builtin_events_text(), tree, error)) << error;
  std::string sorted;
  write_canonical_json(tree, sorted);
  ASSERT_NE(sorted.find(R"("rule":{"calendar":"gregorian","day":1,"kind":"fixed")"), std::string::npos);
  const auto as_written = read_event_set(builtin_events_text());
  const auto as_sorted = read_event_set(sorted);
  ASSERT_TRUE(as_written) << as_written.error();
  ASSERT_TRUE(as_sorted) << as_sorted.error();
  ASSERT_EQ(as_written->events.size(), as_sorted->events.size());
  for (std::size_t i = 0; i < as_written->events.size(); ++i) {
    EXPECT_EQ(as_written->events[i].rule.index(), as_sorted->events[i].rule.index()) << as_written->events[i].key;
  }
  PreparedEventSet written = prepare_event_set(std::move(*as_written), {});
  PreparedEventSet resorted = prepare_event_set(std::move(*as_sorted), {});
  // Every event is selected in both sets, so the comparison covers all rules and not a default
  // subset.
  select_all_events(written);
  select_all_events(resorted);
  // An eleven-year window over Jalali years 1400 to 1410. Requiring more than 5000 dates keeps the
  // equality below from passing on nearly empty output.
  const DayNumber from = jalali_to_jdn(1400, 1, 1);
  const DayNumber to = jalali_to_jdn(1410, 12, 29);
  const auto dates = collect_occurrences(written, from, to);
  EXPECT_GT(dates.size(), 5000u);
  // The occurrence lists must be equal in full, order included.
  EXPECT_EQ(dates, collect_occurrences(resorted, from, to));
}

TEST(Rule, Faults) {
  struct Case { const char* rule; const char* fault; };
  // The count in "invalid length" for an array rule leaves out the kind tag: ["fixed", "jalali",
  // 1] has 2 fields against 4 expected, and ["catholic", "annunciation", 1] has 2 against 1. Range
  // faults follow the field types, so n is i8 (200 fails), period is u16 (70000 fails), an anchor
  // field is i32 (2147483648 fails) and a badi month is u8 (256 fails).
  const Case cases[] = {
      {R"({"day": 1})", "missing field `kind`"},
      {R"([])", "missing field `kind`"},
      {R"({"kind": 1})", "invalid type: integer `1`, expected variant identifier"},
      {R"("fixed")", "invalid type: string \"fixed\", expected internally tagged enum Rule"},
      {R"({"kind": "fixed", "kind": "fixed"})", "duplicate field `kind`"},
      {R"({"kind": "fixed", "calendar": "jalali", "month": 1})", "missing field `day`"},
      {R"({"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1, "eve": null})",
       "invalid type: null, expected a boolean"},
      {R"({"kind": "fixed", "calendar": "jalali", "month": 1, "day": 1, "day": 2})",
       "duplicate field `day`"},
      {R"({"kind": "fixed", "calendar": "Jalali", "month": 1, "day": 1})",
       "unknown variant `Jalali`, expected `jalali` or `gregorian`"},
      {R"({"kind": "fixed", "calendar": 0, "month": 1, "day": 1})",
       "invalid type: integer `0`, expected string or map"},
      {R"(["lunar", 1])", "invalid length 1, expected 0 elements in sequence"},
      {R"(["fixed", "jalali", 1])", "invalid length 2, expected struct variant Rule::Fixed with 4 elements"},
      {R"(["fixed", "jalali", 1, 13, true, 5])", "invalid length 5, expected 4 elements in sequence"},
      {R"(["badi_twin"])", "invalid length 0, expected struct variant Rule::BadiTwin with 1 element"},
      {R"(["catholic", "annunciation", 1])", "invalid length 2, expected 1 element in sequence"},
      {R"({"kind": "nth_weekday", "calendar": "gregorian", "month": 5, "weekday": "mon", "n": 200})",
       "invalid value: integer `200`, expected i8"},
      {R"({"kind": "nth_weekday", "calendar": "gregorian", "month": 5, "weekday": "Mon", "n": 1})",
       "unknown variant `Mon`, expected one of `sat`, `sun`, `mon`, `tue`, `wed`, `thu`, `fri`"},
      {R"({"kind": "japan_equinox", "season": "summer"})",
       "unknown variant `summer`, expected `spring` or `autumn`"},
      {R"({"kind": "span", "calendar": "jalali", "month": 1, "day": 1})", "missing field `days`"},
      {R"({"kind": "badi_twin"})", "missing field `day`"},
      {R"({"kind": "easter"})", "missing field `offset`"},
      {R"({"kind": "easter", "offset": 0, "until": [12]})",
       "invalid length 1, expected struct MonthDay with 2 elements"},
      {R"({"kind": "easter", "offset": 0, "until": [12, 1, 1]})",
       "invalid length 3, expected 2 elements in sequence"},
      {R"({"kind": "easter", "offset": 0, "until": {"month": 12, "month": 11, "day": 1}})",
       "duplicate field `month`"},
      {R"({"kind": "cycle", "epoch": ["gregorian", 2019, 7, 18], "period": 70000})",
       "invalid value: integer `70000`, expected u16"},
      {R"({"kind": "weekday_before", "weekday": "wed", "before": ["jalali", 1]})",
       "invalid length 2, expected struct Anchor with 4 elements"},
      {R"({"kind": "weekday_before", "weekday": "wed", "before": ["jalali", 1, 1, 1, 1]})",
       "invalid length 5, expected 4 elements in sequence"},
      {R"({"kind": "relative", "anchor": ["jalali", 1, 1, 2147483648], "offset": 0})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"kind": "relative", "anchor": {"month": 1, "day": 1}, "offset": 0})",
       "missing field `calendar`"},
      {R"({"kind": "badi", "month": 256})", "invalid value: integer `256`, expected u8"},
      {R"({"kind": "panchang", "festival": 3})", "invalid type: integer `3`, expected string or map"},
      {R"({"kind": "rosh_chodesh", "month": "x"})", "invalid type: string \"x\", expected u8"},
      {R"({"kind": "lunar", "x": [1,]})", "trailing comma"},
  };
  for (const Case& c : cases) EXPECT_EQ(fault(with_rule(c.rule)), c.fault) << c.rule;
}

TEST(DisplayPackage, EntriesByPosition) {
  // Only events is read. The rule member and groups: 5 are passed over, and entries keep their
  // position instead of being matched by key.
  const auto display = read_display_package(R"({"events": [
      {"key": "a", "rule": {"kind": "fixed"}, "category": "cultural", "title": {"fa": "الف", "en": "A"},
       "summary": {"en": "long text"}},
      {"title": {"en": "New Year"}},
      ["c", "memorial", ["ج"]],
      []], "groups": 5})");
  ASSERT_TRUE(display) << display.error();
  const auto& entries = display->events;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].category, "cultural");
  EXPECT_EQ(entries[0].title.fa, "الف");
  // Missing members read as empty strings, as in the second entry, which has no key and no Persian
  // title.
  EXPECT_EQ(entries[1].key, "");
  EXPECT_EQ(entries[1].title.fa, "");
  EXPECT_EQ(entries[1].title.en, "New Year");
  // In array form, the entries are key, category and titles, and the first element of the titles
  // array is the Persian title. An empty array gives every default.
  EXPECT_EQ(entries[2].title.fa, "ج");
  EXPECT_EQ(entries[3].category, "");

  struct Case { const char* text; const char* fault; };
  // A top-level array must hold the single events position. A display entry in array form allows
  // at most three elements, so a fourth one gives "trailing characters".
  const Case cases[] = {
      {R"({"groups": []})", "missing field `events`"},
      {R"([])", "invalid length 0, expected struct DisplayPackage with 1 element"},
      {R"({"events": {}})", "invalid type: map, expected a sequence"},
      {R"({"events": [{"category": null}]})", "invalid type: null, expected a string"},
      {R"({"events": [{"category": 1}]})", "invalid type: integer `1`, expected a string"},
      {R"({"events": [{"title": "x"}]})", "invalid type: string \"x\", expected struct Titles"},
      {R"({"events": [{"category": "a", "category": "b"}]})", "duplicate field `category`"},
      {R"({"events": [["k", "c", {}, 4]]})", "trailing characters"},
      {R"({"events": [7]})", "invalid type: integer `7`, expected struct Display"},
  };
  for (const Case& c : cases) {
    const auto result = read_display_package(c.text);
    ASSERT_FALSE(result) << c.text;
    EXPECT_EQ(result.error().substr(0, result.error().find(" at line ")), c.fault) << c.text;
  }
}

TEST(EventSet, RefusesMoreGroupsThanAGroupIndexHolds) {
  const auto groups = [](std::size_t count) {
    std::string text = R"({"events": [], "groups": [)";
    // Each group is the one-element array ["g"], a group with key g and no events. The first group
    // is written without a leading comma, and repeated keys are allowed.
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "[\"g\"]" : ",[\"g\"]";
    return text + "]}";
  };
  const auto fits = read_event_set(groups(kMaxGroups));
  ASSERT_TRUE(fits) << fits.error();
  EXPECT_EQ(fits->groups.size(), kMaxGroups);
  // One group past kMaxGroups fails, and the message gives both the count read and the limit.
  EXPECT_EQ(fault(groups(kMaxGroups + 1)), "too many groups: 65537, at most 65536");
}

}  // namespace
}  // namespace kavra
