// Saving an exported text: the old file survives a failed write, and no
// temporary file is left behind either way.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
