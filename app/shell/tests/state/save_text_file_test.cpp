// Saving an exported text: the old file survives a failed write, and no
// temporary file is left behind either way.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shell_services.hpp"

using namespace norvel;

namespace {

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char pattern[] = "/tmp/norvel-export-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path), {}));
  }
};

// What replace_file_contents gives when run by a user whom permissions
// bind. Root ignores a folder's missing write permission, so as root the
// call runs in a child process that has given up root for "nobody"; none
// when that child cannot give it up.
std::optional<std::string> replace_as_unprivileged(const std::filesystem::path& target,
                                                   std::string_view contents) {
  if (::geteuid() != 0) {
    auto done = replace_file_contents(target, contents);
    return done ? std::string() : done.error();
  }
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    constexpr uid_t kNobody = 65534;
    std::string answer = "\x01";  // could not give up root
    if (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
        ::setresuid(kNobody, kNobody, kNobody) == 0) {
      auto done = replace_file_contents(target, contents);
      answer = done ? std::string() : done.error();
    }
    (void)!::write(channel[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || answer == "\x01") return std::nullopt;
  return answer;
}

TEST(ReplaceFileContents, ReplacesWholeAndKeepsPermissions) {
  TempFolder folder;
  const auto target = folder.path / "year.ics";
  std::ofstream(target, std::ios::binary) << "an older and much longer calendar text";
  ::chmod(target.c_str(), 0600);
  ASSERT_TRUE(replace_file_contents(target, "BEGIN:VCALENDAR\r\n\xEF\xBB\xBF"));
  EXPECT_EQ(read_all(target), "BEGIN:VCALENDAR\r\n\xEF\xBB\xBF");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.entries(), 1u);

  ASSERT_TRUE(replace_file_contents(folder.path / "empty.txt", ""));
  EXPECT_EQ(std::filesystem::file_size(folder.path / "empty.txt"), 0u);
}

TEST(ReplaceFileContents, FailureLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  // A folder in the file's place cannot be replaced by a rename.
  std::filesystem::create_directories(folder.path / "busy.ics" / "inside");
  auto failed = replace_file_contents(folder.path / "busy.ics", "text");
  ASSERT_FALSE(failed);
  EXPECT_FALSE(failed.error().empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder.path / "busy.ics" / "inside"));
  EXPECT_EQ(folder.entries(), 1u);

  auto missing = replace_file_contents(folder.path / "no" / "such" / "x.ics", "text");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), system_error_text(ENOENT));
}

TEST(ReplaceFileContents, ReadOnlyFolderGivesTheErrorTextAndKeepsTheOldFile) {
  TempFolder folder;
  const auto target = folder.path / "year.ics";
  std::ofstream(target, std::ios::binary) << "the old calendar";
  ::chmod(target.c_str(), 0666);  // the file itself is writable, its folder not
  ::chmod(folder.path.c_str(), 0555);
  auto error = replace_as_unprivileged(target, "a new calendar");
  ::chmod(folder.path.c_str(), 0700);
  if (!error) GTEST_SKIP() << "running as root and cannot act as the user nobody";
  EXPECT_EQ(*error, system_error_text(EACCES));
  EXPECT_EQ(read_all(target), "the old calendar");
  EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace
