// A kept file of changes is read only with the checks its writer makes: the
// user's own, private, a regular file within its bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "state/unsaved_rescue.hpp"
#include "state_test_files.hpp"

using namespace norvel;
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
  // A record the page would not take.
  auto bad = some_changes();
  bad.personal.added[0].month = 13;
  write_file(file, write_kept_changes_json(bad));
  ::chmod(file.c_str(), 0600);
  EXPECT_NE(refusal(file).find("bad month"), std::string::npos) << refusal(file);
}
