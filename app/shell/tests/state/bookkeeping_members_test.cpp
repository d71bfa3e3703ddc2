// The members of "shell-state.json" that only keep books for the personal
// events (the deleted ids): one of the wrong shape is left out and the rest
// of the file read, the file as it was kept in a copy; a list longer than
// the shell keeps is cut to its newest when read.
#include <gtest/gtest.h>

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
    // The file as it was is kept and named; the file now reads whole.
    ASSERT_TRUE(opened.kept);
    EXPECT_EQ(read_file(*opened.kept), c.text);
    EXPECT_NE(said.find(opened.kept->filename().string()), std::string::npos) << said;
    EXPECT_NE(said.find("\"personal_deleted\" is left out"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(shell_state_text_fault(read_file(path)), std::nullopt) << read_file(path);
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
