// A kept file of changes is read only with the checks its writer makes: the
// user's own, private, a regular file within its bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../captured_stderr.hpp"
#include "state/unsaved_rescue.hpp"
#include "state_test_files.hpp"

using namespace norvel;
using norvel::testing::read_file;
using norvel::testing::stderr_of;
using norvel::testing::TempFolder;
using norvel::testing::write_file;

namespace {

PersonalEvent event(std::string id, std::string title = "") {
  if (title.empty()) title = "Event " + id;
  return {std::move(id), std::move(title), "gregorian", 2, 11, 2027, "once", false, "09:00", {}};
}

KeptChanges some_changes() {
  KeptChanges kept;
  kept.made_on = {true, FileIdentity{1, 2, 3, 4}};
  kept.personal = {{event("d", "Delta")}, {event("b", "BravoEdited")}, {{"c", "Charlie"}}};
  kept.settings = {"widget_theme"};
  kept.settings_values.widget_theme = "dark";
  kept.shown = {"p:d@2461448"};
  return kept;
}

std::string refusal(const std::filesystem::path& file, uid_t owner = ::geteuid()) {
  auto read = read_kept_changes(file, owner);
  return read ? std::string("read") : read.error();
}

}  // namespace

TEST(KeptChanges, AreReadBackAsWritten) {
  TempFolder folder;
  const auto file = folder.path / "run" / "unsaved.json";
  EXPECT_EQ(read_kept_changes(file).value(), std::nullopt) << "no file: nothing kept";
  ASSERT_TRUE(write_kept_changes(file, some_changes()));
  auto read = read_kept_changes(file);
  ASSERT_TRUE(read && *read);
  EXPECT_EQ(**read, some_changes());
}

TEST(KeptChanges, OfAnotherUserOrOpenToOthersAreRefused) {
  TempFolder folder;
  const auto run = folder.path / "run";
  const auto file = run / "unsaved.json";
  ASSERT_TRUE(write_kept_changes(file, some_changes()));
  EXPECT_NE(refusal(file, ::geteuid() + 1).find("belongs to user"), std::string::npos);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_NE(refusal(file).find("it is open to other users (mode 0644)"), std::string::npos);
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(run.c_str(), 0755), 0);
  EXPECT_NE(refusal(file).find("its folder is open to other users (mode 0755)"), std::string::npos);
  ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
  EXPECT_EQ(refusal(file), "read");
  if (::geteuid() == 0) {
    // As another user's folder and file are on a shared machine.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    EXPECT_NE(refusal(file).find("it belongs to user 65534"), std::string::npos);
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    ASSERT_EQ(::chown(run.c_str(), 65534, 65534), 0);
    EXPECT_NE(refusal(file).find("its folder belongs to user 65534"), std::string::npos);
    ASSERT_EQ(::chown(run.c_str(), 0, 0), 0);
  }
  // A link in the file's place is not followed.
  std::filesystem::rename(file, run / "elsewhere.json");
  std::filesystem::create_symlink(run / "elsewhere.json", file);
  EXPECT_EQ(refusal(file), "it is a symbolic link");
}

TEST(KeptChanges, AreReadWithinTheirBound) {
  TempFolder folder;
  const auto run = folder.path / "run";
  const auto file = run / "unsaved.json";
  ASSERT_TRUE(write_kept_changes(file, some_changes()));
  // Judged by its size, unread: a sparse file takes no room.
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kKeptChangesLimit) + 1), 0);
  ::close(fd);
  EXPECT_NE(refusal(file).find("too large: 1048577 bytes"), std::string::npos) << refusal(file);

  // The writer never writes what the reader would refuse, and says so.
  KeptChanges many;
  for (int i = 0; i < 3000; ++i) many.personal.added.push_back(event("id-" + std::to_string(i), std::string(300, 'x')));
  auto written = write_kept_changes(file, many);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("more than the 1048576 that a start reads"), std::string::npos) << written.error();

  // Deleted events and reminders' keys are bounded when read.
  struct Case {
    const char* what;
    std::size_t deleted, shown;
    bool read;
  };
  for (const Case& c : {Case{"as many as a stop keeps", kKeptDeletedMost, kKeptShownMost, true},
                        Case{"one deletion more", kKeptDeletedMost + 1, 0, false},
                        Case{"one key more", 0, kKeptShownMost + 1, false}}) {
    KeptChanges kept;
    for (std::size_t i = 0; i < c.deleted; ++i) kept.personal.deleted.push_back({"d" + std::to_string(i), "T"});
    for (std::size_t i = 0; i < c.shown; ++i) kept.shown.push_back("p:x@" + std::to_string(i));
    write_file(file, write_kept_changes_json(kept));
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(refusal(file) == "read", c.read) << c.what << ": " << refusal(file);
  }
}

// What a stop keeps, the next start reads: every record that the state
// file's reader takes (and the page therefore lists and lets the user
// edit), as the user left it, the odd ones of an older version or a hand
// edit among them.
TEST(KeptChanges, TakeBackEveryRecordTheStateFileReaderTakes) {
  TempFolder folder;
  const auto file = folder.path / "run" / "unsaved.json";
  const std::string rest = R"("repeat":"once","remind":false)";
  const char* records[] = {
      R"({"id":"legacy","title":"Legacy","calendar":"Gregorian","month":2,"day":11,"year":2027,"repeat":"once","remind":false,"remindTime":"09:00"})",
      R"({"id":"m","title":"Thirteenth","calendar":"jalali","month":13,"day":0,"year":-2147483648,"repeat":"yearly","remind":true,"remindTime":"7:5"})",
      R"({"id":"u","title":"Newer","calendar":"gregorian","month":2,"day":11,"year":2027,"repeat":"weekly","remind":false,"remindTime":"","colour":{"hue":[1,2]}})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    auto read = read_shell_state_json(std::string(R"({"personal":[)") + record + "]}");
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->personal.size(), 1u);
    KeptChanges kept = some_changes();
    PersonalEvent edited = read->personal[0];
    edited.title += "Edited";
    PersonalEvent copy = edited;
    copy.id += "-copy";
    kept.personal.changed = {edited};
    kept.personal.added = {copy};
    kept.offered.changed = {edited};
    std::string said;
    said = stderr_of([&] { ASSERT_TRUE(write_kept_changes(file, kept)); });
    EXPECT_EQ(said, "");
    said = stderr_of([&] {
      auto back = read_kept_changes(file);
      ASSERT_TRUE(back && *back) << (back ? "no file" : back.error());
      EXPECT_EQ(**back, kept);
    });
    EXPECT_EQ(said, "");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << "no copy kept aside";
}

// One record that the rule refuses costs no other: it is left out, named,
// and the file as it was is kept beside it in a private copy; the file is
// written anew without it.
TEST(KeptChanges, ARecordTheRuleRefusesIsLeftOutAndKeptAsideNotTheWholeFile) {
  struct Case {
    const char* what;
    const char* list;    // where it goes: "added", "changed" or "deleted"
    const char* record;
    const char* named;
  };
  const Case cases[] = {
      {"a title of the wrong type", "added",
       R"({"id":"bad","title":5,"calendar":"jalali","month":2,"day":11,"year":1405,"repeat":"once","remind":false,"remindTime":"09:00"})",
       R"(added events[0] (id "bad"): )"},
      {"a month beyond its type", "changed",
       R"({"id":"bad","title":"T","calendar":"jalali","month":300,"day":11,"year":1405,"repeat":"once","remind":false,"remindTime":"09:00"})",
       R"(changed events[0] (id "bad"): )"},
      {"no id", "added",
       R"({"id":"","title":"T","calendar":"jalali","month":2,"day":11,"year":1405,"repeat":"once","remind":false,"remindTime":"09:00"})",
       R"(added events[0] (id ""): no id)"},
      {"a field missing", "changed", R"({"id":"bad","title":"T"})", R"(changed events[0] (id "bad"): )"},
      {"not a record", "added", "7", "added events[0]: "},
      {"a deletion without a title", "deleted", R"({"id":"bad"})", R"(deleted events[0] (id "bad"): )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto run = folder.path / "run";
    const auto file = run / "unsaved.json";
    ASSERT_TRUE(write_kept_changes(file, some_changes()));
    std::string text = write_kept_changes_json(some_changes());
    const std::string list = "\"" + std::string(c.list) + "\":[";
    const auto at = text.find(list);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + list.size(), std::string(c.record) + ",");
    write_file(file, text);
    const std::string said = stderr_of([&] {
      auto read = read_kept_changes(file);
      ASSERT_TRUE(read && *read) << (read ? "no file" : read.error());
      EXPECT_EQ(**read, some_changes());
    });
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(run))
      if (entry.path().filename().string().starts_with("unsaved.json.partly-read-")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u) << said;
    EXPECT_EQ(read_file(copies[0]), text);
    struct stat info {};
    ASSERT_EQ(::stat(copies[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    auto again = read_kept_changes_text(read_file(file));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->left_out.empty()) << "the file is written anew without it";
    EXPECT_EQ(again->kept, some_changes());
  }
}

// The writer applies the reader's rule: it never writes what the next start
// would leave out, and keeps it aside as the reader would.
TEST(KeptChanges, TheWriterLeavesOutWhatTheReaderWould) {
  TempFolder folder;
  const auto file = folder.path / "run" / "unsaved.json";
  KeptChanges kept = some_changes();
  kept.personal.added.insert(kept.personal.added.begin(), event("", "Nameless"));
  const std::string said = stderr_of([&] { ASSERT_TRUE(write_kept_changes(file, kept)); });
  EXPECT_NE(said.find(R"(added events[0] (id ""): no id)"), std::string::npos) << said;
  EXPECT_EQ(read_kept_changes_text(read_file(file)).value().kept, some_changes());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 2) << "a copy kept aside";
}
