// The rules of a personal event's record, from the table of cases that the
// page's tests read too (app/web/tests/unit/fixtures/personal-record-cases.json):
// the shell refuses exactly what the page refuses, for the same reason,
// whether its JSON reader refuses the record's types or its rules refuse a
// value. Records the shell already holds may come back unchanged.
#include "state/personal_record_rules.hpp"

#include <gtest/gtest.h>

#include "../captured_stderr.hpp"
#include "state_test_files.hpp"
#include "kavra/json_reader.hpp"

using namespace norvel;

namespace {

const kavra::json::JsonValue* member(const kavra::json::JsonValue& object, std::string_view name) {
  for (const auto& found : object.object)
    if (found.name == name) return &found.value;
  return nullptr;
}

PersonalEvent event(std::string id, std::uint8_t month, std::string calendar = "jalali") {
  return PersonalEvent{std::move(id), "T", std::move(calendar), month, 1, 1405, "yearly", true, "09:00", {}};
}

}  // namespace

TEST(PersonalRecordRules, TheTableOfCasesThatThePageSharesGivesTheSameVerdicts) {
  const std::string text =
      norvel::testing::read_file(std::filesystem::path(NORVEL_WEB_DIR) / "tests/unit/fixtures/personal-record-cases.json");
  kavra::json::JsonValue table;
  std::string error;
  ASSERT_TRUE(kavra::json::parse_json(text, table, error)) << error;
  const auto* cases = member(table, "cases");
  ASSERT_TRUE(cases && !cases->array.empty());
  std::size_t by_rule = 0;
  for (const auto& found : cases->array) {
    const auto* name = member(found, "name");
    const auto* fault = member(found, "fault");
    const auto* record = member(found, "record");
    ASSERT_TRUE(name && fault && record);
    SCOPED_TRACE(name->string);
    const bool refused = fault->type == kavra::json::JsonType::String;
    PersonalEvent read;
    std::string why;
    // As set_personal_events reads its `events`: the reader first, for the types.
    if (!kavra::json::read_tree(*record, {}, read, why)) {
      EXPECT_TRUE(refused) << "the reader refuses a record the page takes: " << why;
      continue;
    }
    const auto verdict = personal_event_fault(read);
    if (!refused) {
      EXPECT_EQ(verdict, std::nullopt);
      continue;
    }
    ++by_rule;
    ASSERT_TRUE(verdict) << "taken, where the page says " << fault->string;
    EXPECT_TRUE(verdict->starts_with(fault->string)) << *verdict;
  }
  EXPECT_GT(by_rule, 0u);
}

// A record the shell holds that breaks a rule (from a file of an earlier
// version, or edited by hand) may come back as it is, or with other fields
// changed; a new value that breaks a rule, or a new record, is refused,
// and the message names the record and why.
TEST(PersonalRecordRules, WhatTheShellHoldsMayComeBackAndNothingNewThatBreaksARule) {
  const std::vector<PersonalEvent> stored{event("old", 13), event("good", 1)};
  EXPECT_EQ(refused_personal_record(stored, stored), std::nullopt);
  auto renamed = stored;
  renamed[0].title = "Renamed";
  renamed[0].remindTime = "18:00";
  EXPECT_EQ(refused_personal_record(renamed, stored), std::nullopt);

  auto moved = stored;
  moved[0].month = 14;
  EXPECT_EQ(refused_personal_record(moved, stored), R"(events[0] (id "old") is refused: bad month (14))");
  auto broken = stored;
  broken[1].remindTime = "99:99";
  EXPECT_EQ(refused_personal_record(broken, stored), R"(events[1] (id "good") is refused: bad reminder time ("99:99"))");
  EXPECT_EQ(refused_personal_record({stored[1], event("new", 13)}, stored),
            R"(events[1] (id "new") is refused: bad month (13))");
  EXPECT_EQ(refused_personal_record({event("", 1)}, stored), R"(events[0] (id "") is refused: no id)");
  EXPECT_EQ(refused_personal_record({event("m", 2, "mars")}, {}), R"(events[0] (id "m") is refused: unknown calendar ("mars"))");
}

// A file's records are loaded as they are, rules or not: dropping them
// would lose the user's events.
TEST(PersonalRecordRules, AFilesRecordsThatBreakARuleAreLoadedAsTheyAre) {
  norvel::testing::TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  norvel::testing::write_file(path, R"({"personal":[{"id":"a","title":"T","calendar":"mars","month":13,"day":0,)"
                                    R"("year":1405,"repeat":"yearly","remind":true,"remindTime":"99:99"}]})");
  OpenedShellState opened;
  EXPECT_EQ(norvel::testing::stderr_of([&] { opened = open_shell_state(path); }), "");
  EXPECT_FALSE(opened.kept);
  ASSERT_EQ(opened.state.personal.size(), 1u);
  EXPECT_EQ(opened.state.personal[0].month, 13);
  EXPECT_EQ(personal_event_fault(opened.state.personal[0]), R"(unknown calendar ("mars"))");
}
