#include "kavra/occurrence_collection.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kavra/rule_evaluation.hpp"
#include "../fixture_text.hpp"

namespace kavra {
namespace {

DayNumber g(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  return gregorian_to_jdn(year, month, day);
}

PreparedEventSet prepared(const std::string& text, const std::vector<std::string>& groups) {
  auto set = parse_event_package(text);
  EXPECT_TRUE(set) << (set ? "" : set.error());
  if (!set) return {};
  select_events(*set, groups, {});
  return std::move(*set);
}

// Events a..: fixed Gregorian dates; one group per policy test.
std::string substitute_file(std::string_view events, std::string_view groups) {
  return std::string(R"({"events": [)") + std::string(events) + R"(], "groups": [)" +
         std::string(groups) + "]}";
}

struct Row { std::uint32_t event; DayNumber date; std::uint8_t substitute; };

std::vector<Row> rows(const std::vector<Occurrence>& records) {
  std::vector<Row> out;
  for (const Occurrence& r : records) out.push_back({r.event, r.date, r.substitute});
  return out;
}

bool operator==(const Row& a, const Row& b) {
  return a.event == b.event && a.date == b.date && a.substitute == b.substitute;
}

std::ostream& operator<<(std::ostream& out, const Row& r) {
  const CalendarDate d = jdn_to_gregorian(r.date);
  return out << "{" << r.event << " " << d.year << "-" << int(d.month) << "-" << int(d.day)
             << (r.substitute ? " sub" : "") << "}";
}

TEST(CollectOccurrences, SubstitutePolicies) {
  const std::string july4 = R"({"key": "j", "rule": ["fixed", "gregorian", 7, 4]})";
  const std::string christmas = R"({"key": "x", "rule": ["fixed", "gregorian", 12, 25]},
                                   {"key": "b", "rule": ["fixed", "gregorian", 12, 26]})";
  struct Case { std::string file; DayNumber from, to; std::vector<Row> expected; };
  const Case cases[] = {
      // nearest_weekday: Saturday -> Friday before, Sunday -> Monday after, weekday: none.
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]})"),
       g(2020, 7, 1), g(2020, 7, 31), {{0, g(2020, 7, 3), 1}, {0, g(2020, 7, 4), 0}}},
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]})"),
       g(2021, 7, 1), g(2021, 7, 31), {{0, g(2021, 7, 4), 0}, {0, g(2021, 7, 5), 1}}},
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]})"),
       g(2022, 7, 1), g(2022, 7, 31), {{0, g(2022, 7, 4), 0}}},
      // sunday_to_monday: only a Sunday moves.
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "sunday_to_monday"]]})"),
       g(2021, 7, 1), g(2021, 7, 31), {{0, g(2021, 7, 4), 0}, {0, g(2021, 7, 5), 1}}},
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "sunday_to_monday"]]})"),
       g(2020, 7, 1), g(2020, 7, 31), {{0, g(2020, 7, 4), 0}}},
      // next_free_weekday with both 25 and 26 December days off.
      {substitute_file(christmas, R"({"key": "g", "events": [["x", true, "next_free_weekday"],
                                                            ["b", true, "next_free_weekday"]]})"),
       g(2021, 12, 20), g(2021, 12, 31),
       {{0, g(2021, 12, 25), 0}, {1, g(2021, 12, 26), 0}, {0, g(2021, 12, 27), 1}, {1, g(2021, 12, 28), 1}}},
      {substitute_file(christmas, R"({"key": "g", "events": [["x", true, "next_free_weekday"],
                                                            ["b", true, "next_free_weekday"]]})"),
       g(2022, 12, 20), g(2022, 12, 31),
       {{0, g(2022, 12, 25), 0}, {1, g(2022, 12, 26), 0}, {0, g(2022, 12, 27), 1}}},
      // A one-day window on the second substitute of the chain: Christmas on
      // Saturday must still be seen so that 26 December's moves to Tuesday.
      {substitute_file(christmas, R"({"key": "g", "events": [["x", true, "next_free_weekday"],
                                                            ["b", true, "next_free_weekday"]]})"),
       g(2021, 12, 28), g(2021, 12, 28), {{1, g(2021, 12, 28), 1}}},
      // A Sunday holiday just before the window places its Monday inside it.
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]})"),
       g(2021, 7, 5), g(2021, 7, 10), {{0, g(2021, 7, 5), 1}}},
      // A member with a policy and no day off makes no substitute day.
      {substitute_file(july4, R"({"key": "g", "events": [["j", false, "nearest_weekday"]]})"),
       g(2021, 7, 1), g(2021, 7, 31), {{0, g(2021, 7, 4), 0}}},
      // Two groups with the same policy for one event: one record, the lower group.
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]},
                                 {"key": "h", "events": [["j", true, "nearest_weekday"]]})"),
       g(2021, 7, 1), g(2021, 7, 31), {{0, g(2021, 7, 4), 0}, {0, g(2021, 7, 5), 1}}},
      {substitute_file(july4, R"({"key": "g", "events": [["j", true, "nearest_weekday"]]})"),
       g(2021, 7, 10), g(2021, 7, 1), {}},
  };
  for (const Case& c : cases) {
    const auto records = collect_occurrences(prepared(c.file, {"g", "h"}), c.from, c.to);
    EXPECT_EQ(rows(records), c.expected) << c.file;
    for (const Occurrence& r : records) {
      if (!r.substitute) continue;
      EXPECT_EQ(r.group_present, 1);
      EXPECT_EQ(r.group, 0);
      EXPECT_EQ(r.holiday, 1);
      EXPECT_EQ(r.span_index, 0);
    }
  }
}

TEST(CollectOccurrences, SpansKeepTheirHolidayRecordsFields) {
  // A two-day holiday with day_off [1] starting on Saturday 4 July 2020:
  // only its first day gets a substitute; a second-day holiday (Sunday
  // 5 July 2020 with day_off [2]) gets one with span_index 0 and its level.
  const std::string file = substitute_file(
      R"({"key": "s", "rule": ["span", "gregorian", 7, 4, 2]},
         {"key": "t", "rule": ["span", "gregorian", 7, 4, 2]})",
      R"({"key": "g", "events": [["s", [1], "nearest_weekday", 2], ["t", [2], "nearest_weekday"]]})");
  const auto records = collect_occurrences(prepared(file, {"g"}), g(2020, 7, 1), g(2020, 7, 10));
  const std::vector<Row> expected = {{0, g(2020, 7, 3), 1}, {0, g(2020, 7, 4), 0}, {1, g(2020, 7, 4), 0},
                                     {1, g(2020, 7, 5), 0}, {0, g(2020, 7, 5), 0}, {1, g(2020, 7, 6), 1}};
  EXPECT_EQ(rows(records), expected);
  for (const Occurrence& r : records) {
    if (r.substitute) {
      EXPECT_EQ(r.level, 1);
      EXPECT_EQ(r.span_index, 0);
      EXPECT_EQ(r.observed, r.event == 0 ? g(2020, 7, 4) : g(2020, 7, 5));
    }
  }
}

TEST(CollectOccurrences, OrderIsDateLevelEventSubstitute) {
  const std::string file = substitute_file(
      R"({"key": "a", "rule": ["fixed", "gregorian", 7, 5], "importance": 2},
         {"key": "b", "rule": ["fixed", "gregorian", 7, 5]},
         {"key": "c", "rule": ["fixed", "gregorian", 7, 4], "importance": 2})",
      R"({"key": "g", "events": [["a", false, null, 2], ["b", false, null, 2], ["c", true, "nearest_weekday"]]})");
  // 4 July 2021 is a Sunday: c's substitute falls on Monday 5 July, level 1.
  const auto records = collect_occurrences(prepared(file, {"g"}), g(2021, 7, 4), g(2021, 7, 5));
  const std::vector<Row> expected = {{2, g(2021, 7, 4), 0}, {2, g(2021, 7, 5), 1},
                                     {0, g(2021, 7, 5), 0}, {1, g(2021, 7, 5), 0}};
  EXPECT_EQ(rows(records), expected);
}

// Christmas and Boxing Day, days off in four groups: "c" with no substitute
// day, "u" and "a" moving both to the next free weekday, "n" moving
// Christmas to the nearest weekday. The collection makes one record where
// several groups move a holiday to the same day; substitute_groups names
// every group that does, and none that merely has the holiday off.
TEST(SubstituteGroups, EveryGroupThatMovesTheHolidayThere) {
  const std::string file = substitute_file(
      R"({"key": "x", "rule": ["fixed", "gregorian", 12, 25]}, {"key": "b", "rule": ["fixed", "gregorian", 12, 26]})",
      R"({"key": "c", "events": [["x", true], ["b", true]]},
         {"key": "u", "events": [["x", true, "next_free_weekday"], ["b", true, "next_free_weekday"]]},
         {"key": "a", "events": [["x", true, "next_free_weekday"], ["b", true, "next_free_weekday"]]},
         {"key": "n", "events": [["x", true, "nearest_weekday"], ["b", true]]})");
  constexpr std::uint32_t x = 0, b = 1;
  constexpr std::uint16_t c = 0, u = 1, a = 2, n = 3;
  struct Case {
    std::vector<std::string> followed;
    std::uint32_t event;
    DayNumber day;
    std::vector<std::uint16_t> groups;
  };
  const Case cases[] = {
      // 2026: Boxing Day on Saturday 26 December, moved to Monday 28 by "u" alone.
      {{"c", "u"}, b, g(2026, 12, 28), {u}},
      {{"c", "u", "a"}, b, g(2026, 12, 28), {u, a}},
      {{"a", "c"}, b, g(2026, 12, 28), {a}},
      {{"c"}, b, g(2026, 12, 28), {}},
      // The holiday's own day, and a day that no group moves anything to.
      {{"c", "u", "a"}, b, g(2026, 12, 26), {}},
      {{"c", "u", "a"}, x, g(2026, 12, 28), {}},
      // 2021: Christmas on Saturday: "n" moves it to Friday 24, "u" and "a"
      // to Monday 27; Boxing Day on Sunday then goes to Tuesday 28.
      {{"c", "u", "a", "n"}, x, g(2021, 12, 24), {n}},
      {{"c", "u", "a", "n"}, x, g(2021, 12, 27), {u, a}},
      {{"c", "u", "a", "n"}, b, g(2021, 12, 28), {u, a}},
      // 2022: Christmas on Sunday: Monday 26 for "n", Tuesday 27 for "u"
      // and "a", whose Monday is Boxing Day.
      {{"c", "u", "a", "n"}, x, g(2022, 12, 26), {n}},
      {{"c", "u", "a", "n"}, x, g(2022, 12, 27), {u, a}},
      // An event index that the set does not have.
      {{"c", "u", "a", "n"}, 7, g(2022, 12, 27), {}},
  };
  for (const Case& k : cases) {
    const PreparedEventSet set = prepared(file, k.followed);
    const auto groups = substitute_groups(set, k.event, k.day);
    EXPECT_EQ(groups, k.groups) << "event " << k.event << " on " << Row{k.event, k.day, 1};
    // The day's one substitute record, if any, carries the first of them.
    for (const Occurrence& r : collect_occurrences(set, k.day, k.day)) {
      if (r.substitute == 0 || r.event != k.event) continue;
      ASSERT_FALSE(groups.empty());
      EXPECT_EQ(r.group, groups.front());
    }
  }
}

// On the program's own data, following every country group over a dozen
// years: each substitute record's group is the first that
// substitute_groups names for its event and day.
TEST(SubstituteGroups, FirstIsTheGroupOfTheCollectedRecord) {
  PreparedEventSet set = builtin_event_set();
  std::vector<std::string> groups;
  for (const GroupDef& group : set.groups) groups.push_back(group.key);
  select_events(set, groups, {});
  std::size_t shared = 0;
  const auto records = collect_occurrences(set, g(2020, 1, 1), g(2031, 12, 31));
  for (const Occurrence& r : records) {
    if (r.substitute == 0) continue;
    const auto granting = substitute_groups(set, r.event, r.date);
    ASSERT_FALSE(granting.empty()) << Row{r.event, r.date, 1};
    EXPECT_EQ(granting.front(), r.group) << Row{r.event, r.date, 1};
    if (granting.size() > 1) ++shared;
  }
  // Some days are moved by more than one country (Christmas in 2021 and 2027, say).
  EXPECT_GT(shared, 0u);
}

// A selection given beside the set answers as a copy of the set under that
// selection would: every group with its substitute days, one group, the
// events' own holiday marks (none), the set's own selection untouched.
TEST(CollectOccurrences, ASelectionBesideTheSetAnswersAsACopyUnderIt) {
  auto set = parse_event_package(testing_support::fixture_text("representative.json"));
  ASSERT_TRUE(set) << set.error();
  PreparedEventSet every = *set;
  select_all_events(every);
  ASSERT_FALSE(every.selection->substitutes.empty());
  PreparedEventSet one = *set;
  select_events(one, {one.groups.back().key}, {});
  PreparedEventSet none = *set;
  none.selection.reset();
  const auto own = set->selection;
  const DayNumber from = g(2024, 1, 1);
  const DayNumber to = g(2026, 12, 31);
  for (const PreparedEventSet* copy : {&every, &one, &none}) {
    const EventSelection* beside = copy->selection ? &*copy->selection : nullptr;
    const auto records = collect_occurrences(*set, beside, from, to);
    EXPECT_FALSE(records.empty());
    EXPECT_EQ(records, collect_occurrences(*copy, from, to));
    EXPECT_EQ(rule_occurrences(*set, beside, from, to), rule_occurrences(*copy, from, to));
  }
  EXPECT_NE(collect_occurrences(*set, &*every.selection, from, to), collect_occurrences(*set, from, to));
  EXPECT_EQ(set->selection->selected, own->selected);
}

// Over random windows: every list is sorted in the fixed order and inside
// its window, and without substitute entries it is the evaluator's records
// in that order.
TEST(CollectOccurrences, RandomWindowsSortedAndInside) {
  auto set = parse_event_package(testing_support::fixture_text("representative.json"));
  ASSERT_TRUE(set) << set.error();
  std::vector<std::string> groups;
  for (const GroupDef& group : set->groups) groups.push_back(group.key);
  PreparedEventSet iran = *set;  // the default selection: no substitute entries
  select_events(*set, groups, {});
  ASSERT_FALSE(set->selection->substitutes.empty());
  std::mt19937 random(20261213);
  std::uniform_int_distribution<DayNumber> start(g(1990, 1, 1), g(2060, 1, 1));
  std::uniform_int_distribution<DayNumber> length(-3, 400);
  for (int round = 0; round < 150; ++round) {
    const DayNumber from = start(random);
    const DayNumber to = from + length(random);
    const auto records = collect_occurrences(*set, from, to);
    for (std::size_t i = 0; i < records.size(); ++i) {
      ASSERT_GE(records[i].date, from);
      ASSERT_LE(records[i].date, to);
      if (i == 0) continue;
      const Occurrence& a = records[i - 1];
      const Occurrence& b = records[i];
      ASSERT_TRUE(std::tie(a.date, a.level, a.event, a.substitute) <=
                  std::tie(b.date, b.level, b.event, b.substitute));
    }
    auto expected = rule_occurrences(iran, from, to);
    std::stable_sort(expected.begin(), expected.end(), [](const Occurrence& a, const Occurrence& b) {
      return std::tie(a.date, a.level, a.event, a.substitute) < std::tie(b.date, b.level, b.event, b.substitute);
    });
    ASSERT_EQ(collect_occurrences(iran, from, to), expected);
  }
  EXPECT_TRUE(collect_occurrences(*set, INT32_MAX, INT32_MIN).empty());
  EXPECT_FALSE(collect_occurrences(*set, INT32_MIN, INT32_MAX).empty());
}

}  // namespace
}  // namespace kavra
