// The members of "shell-state.json" that only keep books for the personal
// events (the deleted ids): one of the wrong shape is left out and the rest
// of the file read, the file as it was kept in a copy; a list longer than
// the shell keeps is cut to its newest when read. So too for anything else
// wrong in a file that is JSON and an object: an event with a wrong field,
// a setting of the wrong value, a member nested past the reader's limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../captured_stderr.hpp"
#include "state/shell_state.hpp"
#include "state_test_files.hpp"

using namespace norvel;
using norvel::testing::read_file;
using norvel::testing::stderr_of;
using norvel::testing::TempFolder;
using norvel::testing::write_file;

namespace {

constexpr std::string_view kAlpha =
    R"({"id":"a1","title":"Alpha","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"})";

// An event with another id and title, its other members as Alpha's.
std::string event(std::string_view id, std::string_view title) {
  std::string text(kAlpha);
  text.replace(text.find("\"a1\""), 4, "\"" + std::string(id) + "\"");
  text.replace(text.find("\"Alpha\""), 7, "\"" + std::string(title) + "\"");
  return text;
}

std::size_t partly_read_copies(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::count_if(std::filesystem::directory_iterator(folder), {}, [](const auto& entry) {
        return entry.path().filename().string().starts_with("shell-state.json.partly-read-");
      }));
}

// The file as it was (`text`) is kept in a copy of a file read in part,
// which stderr (`said`) names, and the file at `path` now reads whole.
bool kept_as_it_was(const OpenedShellState& opened, const std::string& said, const std::filesystem::path& path,
                    const std::string& text) {
  if (!opened.kept) {
    ADD_FAILURE() << "nothing kept: " << said;
    return false;
  }
  EXPECT_TRUE(opened.kept->filename().string().starts_with("shell-state.json.partly-read-")) << *opened.kept;
  EXPECT_EQ(read_file(*opened.kept), text);
  EXPECT_NE(said.find(opened.kept->filename().string()), std::string::npos) << said;
  EXPECT_EQ(shell_state_text_fault(read_file(path)), std::nullopt) << read_file(path);
  return true;
}

std::vector<std::string> titles(const ShellState& state) {
  std::vector<std::string> found;
  for (const auto& event : state.personal) found.push_back(event.title);
  return found;
}

}  // namespace

TEST(BookkeepingMembers, OfTheWrongShapeAreLeftOutTheEventsReadAndTheFileKeptInACopy) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  const std::string alpha(kAlpha);
  const Case cases[] = {
      {"a string", R"({"personal":[)" + alpha + R"(],"personal_deleted":"abc"})", "not string \"abc\""},
      {"numbers among the ids", R"({"personal":[)" + alpha + R"(],"personal_deleted":[1,2,"x"]})",
       "id 0 is integer `1`"},
      {"a map", R"({"personal_deleted":{"a":1},"personal":[)" + alpha + "]}", "not map"},
      {"null", R"({"personal":[)" + alpha + R"(],"personal_deleted":null,"locale":"fa"})", "not null"},
      {"a list in the list", R"({"personal":[)" + alpha + R"(],"personal_deleted":[["a"]]})", "id 0 is sequence"},
      {"the sequence form", R"([null,null,[)" + alpha + R"(],null,null,null,null,null,null,[],null,null,7])",
       "not integer `7`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    write_file(path, c.text);
    OpenedShellState opened;
    const std::string said = stderr_of([&] { opened = open_shell_state(path); });
    EXPECT_EQ(titles(opened.state), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(opened.state.personal_deleted.empty());
    EXPECT_TRUE(opened.held_personal);
    ASSERT_TRUE(kept_as_it_was(opened, said, path, c.text));
    EXPECT_NE(said.find("\"personal_deleted\" is left out"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(titles(load_shell_state(path)), std::vector<std::string>{"Alpha"});

    // The next save keeps nothing more and says nothing.
    Store store(path, opened.state, opened.kept, opened.held_personal, opened.seen);
    EXPECT_EQ(stderr_of([&] { EXPECT_TRUE(store.update([](ShellState& s) { s.era = "imperial"; })); }), "");
    EXPECT_EQ(load_shell_state(path).era, "imperial");
  }
}

// A file with such a member that was not kept at start (a copy that could
// not be made, or one written while the program runs) is kept aside by the
// save that would write over it.
TEST(BookkeepingMembers, ASaveOverAFileWithOneKeepsItAsideFirst) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  const std::string text = R"({"personal":[)" + std::string(kAlpha) + R"(],"personal_deleted":"abc"})";
  write_file(path, text);
  Store store(path, load_shell_state(path));
  EXPECT_EQ(titles(store.snapshot()), std::vector<std::string>{"Alpha"});
  std::optional<std::filesystem::path> kept;
  (void)stderr_of([&] { ASSERT_TRUE(store.update([](ShellState& s) { s.locale = "fa"; })); });
  kept = store.kept_file();
  ASSERT_TRUE(kept);
  EXPECT_EQ(read_file(*kept), text);
  EXPECT_EQ(titles(load_shell_state(path)), std::vector<std::string>{"Alpha"});
}

TEST(BookkeepingMembers, DeletedIdsAreCutToTheNewestWhenRead) {
  std::string text = R"({"personal":[)" + std::string(kAlpha) + R"(],"personal_deleted":[)";
  const std::size_t count = 3 * kPersonalDeletedKept;
  for (std::size_t i = 0; i < count; ++i) text += (i ? ",\"id" : "\"id") + std::to_string(i) + "\"";
  text += "]}";
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  write_file(path, text);
  OpenedShellState opened;
  EXPECT_EQ(stderr_of([&] { opened = open_shell_state(path); }), "") << "a long list is no fault";
  EXPECT_FALSE(opened.kept);
  const auto& deleted = opened.state.personal_deleted;
  ASSERT_EQ(deleted.size(), kPersonalDeletedKept);
  EXPECT_EQ(deleted.front(), "id" + std::to_string(count - kPersonalDeletedKept));
  EXPECT_EQ(deleted.back(), "id" + std::to_string(count - 1));
  // And so the list a window is sent.
  Store store(path, opened.state);
  EXPECT_EQ(store.personal().deleted.size(), kPersonalDeletedKept);
}

TEST(PartlyRead, OnlyWhatIsWrongIsLeftOutAndNamedTheRestIsRead) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string alpha(kAlpha);
  const std::string bravo = event("b1", "Bravo");
  // An event as Bravo's with one member changed.
  const auto bravo_with = [&](std::string_view member, std::string_view value) {
    std::string text = bravo;
    const auto at = text.find("\"" + std::string(member) + "\":");
    const auto from = at + member.size() + 3;
    text.replace(from, text.find_first_of(",}", from) - from, value);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> titles;  // read
    std::function<void(const ShellState&)> settings;
    std::string said;  // on stderr
    LeftOutParts parts;
  };
  const auto era_kept = [](const ShellState& state) { EXPECT_EQ(state.era, "imperial"); };
  const Case cases[] = {
      {"a title of the wrong type",
       R"({"personal":[)" + alpha + "," + bravo_with("title", "5") + R"(,)" + event("c1", "Charlie") +
           R"(],"era":"imperial"})",
       {"Alpha", "Charlie"}, era_kept,
       R"("personal[1]" (id "b1") is left out: invalid type: integer `5`, expected a string)",
       {{{"b1", ""}}, {}}},
      {"a month out of range", R"({"era":"imperial","personal":[)" + bravo_with("month", "300") + "," + alpha + "]}",
       {"Alpha"}, era_kept, "invalid value: integer `300`, expected u8", {{{"b1", "Bravo"}}, {}}},
      {"an event of eight values", R"({"personal":[)" + alpha + R"(,["b2","Bravo","jalali",1,2,1405,"yearly",true]],"era":"imperial"})",
       {"Alpha"}, era_kept, R"("personal[1]" (id "b2") is left out: invalid length 8)", {{{"b2", "Bravo"}}, {}}},
      {"a tray record of the wrong type",
       R"({"tray":{"persian_digits":"yes","gregorian":false,"persian":true},"personal":[)" + alpha +
           R"(],"era":"imperial","locale":"fa"})",
       {"Alpha"},
       [](const ShellState& state) {
         EXPECT_FALSE(state.tray);
         EXPECT_EQ(state.era, "imperial");
         EXPECT_EQ(state.locale, "fa");
       },
       R"("tray" is left out: invalid type: string "yes", expected a boolean)", {{}, {"tray"}}},
      {"the first day of the week out of range",
       R"({"personal":[)" + alpha + "," + bravo + R"(],"week_start":999,"weekend":[5,6],"locale":"fa"})",
       {"Alpha", "Bravo"},
       [](const ShellState& state) {
         EXPECT_FALSE(state.week_start);
         EXPECT_EQ(state.weekend, (std::vector<std::uint8_t>{5, 6}));
         EXPECT_EQ(state.locale, "fa");
       },
       R"("week_start" is left out: invalid value: integer `999`, expected u8)", {{}, {"week_start"}}},
      {"an unknown member nested too deep", R"({"later":)" + deep + R"(,"personal":[)" + alpha + R"(],"era":"imperial"})",
       {"Alpha"},
       [](const ShellState& state) {
         EXPECT_EQ(state.era, "imperial");
         EXPECT_TRUE(state.unknown.empty());
       },
       R"("later" is left out: recursion limit exceeded)", {{}, {"later"}}},
      {"an event's unknown member nested too deep",
       R"({"personal":[)" + bravo.substr(0, bravo.size() - 1) + R"(,"note":)" + deep + R"(,"colour":"red"}],"era":"imperial"})",
       {"Bravo"},
       [](const ShellState& state) {
         EXPECT_EQ(state.era, "imperial");
         // The event keeps its other members; only the one too deep is left out.
         ASSERT_EQ(state.personal.size(), 1u);
         ASSERT_EQ(state.personal[0].unknown.size(), 1u);
         EXPECT_EQ(state.personal[0].unknown[0].name, "colour");
       },
       R"("personal[0].note" is left out: recursion limit exceeded)", {}},
      {"a setting given twice", R"({"era":"imperial","personal":[)" + alpha + R"(],"era":"ordinary"})", {"Alpha"},
       era_kept, R"("era" is left out: duplicate field `era`)", {{}, {"era"}}},
      {"a wrong event beside wrong bookkeeping",
       R"({"personal":[)" + bravo_with("remind", "\"yes\"") + "," + alpha + R"(],"personal_deleted":"abc","era":"imperial"})",
       {"Alpha"}, era_kept, R"("personal_deleted" is left out)", {{{"b1", "Bravo"}}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    write_file(path, c.text);
    OpenedShellState opened;
    const std::string said = stderr_of([&] { opened = open_shell_state(path); });
    EXPECT_EQ(titles(opened.state), c.titles);
    c.settings(opened.state);
    EXPECT_TRUE(opened.held_personal);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(opened.left_out, c.parts);
    ASSERT_TRUE(kept_as_it_was(opened, said, path, c.text));
    EXPECT_EQ(load_shell_state(path), opened.state);

    // The page is told what was left out while that copy is the file kept.
    Store store(path, opened.state, opened.kept, opened.held_personal, opened.seen);
    store.set_left_out(*opened.kept, opened.left_out);
    EXPECT_EQ(store.personal().left_out, c.parts);
    // The next save keeps nothing more and says nothing; a start after it
    // reads the file whole, and the copy stays the only one.
    EXPECT_EQ(stderr_of([&] { EXPECT_TRUE(store.update([](ShellState& s) { s.channel = "preview"; })); }), "");
    EXPECT_EQ(titles(load_shell_state(path)), c.titles);
    OpenedShellState again;
    EXPECT_EQ(stderr_of([&] { again = open_shell_state(path); }), "");
    EXPECT_FALSE(again.kept);
    EXPECT_EQ(partly_read_copies(folder.path), 1u);
    store.dismiss_kept_file(*opened.kept);
    EXPECT_TRUE(store.personal().left_out.empty());
  }
}

// What is no state file at all is still kept aside whole, as unreadable.
TEST(PartlyRead, WhatIsNotJsonOrNotAnObjectIsKeptAsideWhole) {
  const std::string alpha(kAlpha);
  for (const std::string& text : {
           R"({"personal":[)" + alpha + R"(],"week_start":999} x)",
           R"({"personal":[)" + alpha + R"(],"week_start":999)",
           R"({"personal":[)" + alpha + R"(,{"id":"b1","title":5,}]})",
           "\xEF\xBB\xBF{\"personal\":[" + alpha + "],\"week_start\":999}",
           R"([null,null,[)" + alpha + R"(],null,null,null,999])",
           std::string("42"),
       }) {
    SCOPED_TRACE(text);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    write_file(path, text);
    OpenedShellState opened;
    (void)stderr_of([&] { opened = open_shell_state(path); });
    EXPECT_EQ(opened.state, ShellState{});
    ASSERT_TRUE(opened.kept);
    EXPECT_TRUE(opened.kept->filename().string().starts_with("shell-state.json.unreadable-"));
    EXPECT_EQ(read_file(*opened.kept), text);
    EXPECT_TRUE(opened.left_out.empty());
  }
}
