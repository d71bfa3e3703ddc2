// What the program writes about its user is private, whatever the umask,
// while an exported file follows the user's umask; and every atomic write
// syncs its folder after the rename (checked on the real system calls with
// strace).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/private_folder.hpp"
#include "shell_services.hpp"
#include "../captured_stderr.hpp"
#include "state/shell_state.hpp"

using namespace norvel;

namespace {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    char pattern[] = "/tmp/norvel-private-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 01000;  // no entry: matches no mode
  return info.st_mode & 07777;
}

// Sets the process umask for one test step and puts it back after.
struct Umask {
  mode_t saved;
  explicit Umask(mode_t mask) : saved(::umask(mask)) {}
  ~Umask() { ::umask(saved); }
};

using norvel::testing::stderr_of;

}  // namespace

TEST(PrivateFiles, TheProgramsFilesAndFoldersArePrivateAndExportsFollowTheUmask) {
  struct Case {
    mode_t umask;
    mode_t new_export;  // a file the user exports for the first time
  };
  for (const auto& [mask, new_export] : {Case{022, 0644}, Case{077, 0600}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    TempFolder root;
    Umask umask(mask);
    const auto data = root.path / "share" / "com.norvel.app";
    ASSERT_TRUE(make_private_folder(data));
    Store store(data / "shell-state.json", ShellState{});
    store.update([](ShellState& state) { state.locale = "fa"; });
    ASSERT_TRUE(write_atomically(data / "notified.json", "[]"));
    ASSERT_TRUE(create_private_folders(data / "packages" / "1-2.partial"));
    ASSERT_TRUE(write_file_flushed(data / "packages" / "1-2.partial" / "events.json", "{}"));

    struct Entry {
      std::filesystem::path path;
      mode_t mode;
    };
    for (const auto& [path, mode] : std::vector<Entry>{
             {root.path / "share", 0700},  // a missing parent is made private too
             {data, 0700},
             {data / "shell-state.json", 0600},
             {data / "notified.json", 0600},
             {data / "packages", 0700},
             {data / "packages" / "1-2.partial", 0700},
             {data / "packages" / "1-2.partial" / "events.json", 0600},
         })
      EXPECT_EQ(mode_of(path), mode) << path;

    const auto exported = root.path / "norvel-1405.ics";
    ASSERT_TRUE(replace_file_contents(exported, "BEGIN:VCALENDAR"));
    EXPECT_EQ(mode_of(exported), new_export);
    // A replaced file keeps its own mode, narrower or wider than the umask's.
    for (mode_t kept : {mode_t{0600}, mode_t{0664}}) {
      ::chmod(exported.c_str(), kept);
      ASSERT_TRUE(replace_file_contents(exported, "BEGIN:VCALENDAR\r\nEND:VCALENDAR"));
      EXPECT_EQ(mode_of(exported), kept);
    }
  }
}

TEST(PrivateFiles, UnderTheAdoptedUmaskLibraryFilesArePrivateAndExportsKeepTheUsersUmask) {
  // Run in a child: the umask is the process's own, and adopting it is once.
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
    TempFolder root;
    const pid_t child = ::fork();
    if (child == 0) {
      ::umask(mask);
      adopt_private_umask();
      adopt_private_umask();  // a second call changes nothing
      int wrong = 0;
      if (user_umask() != mask) wrong |= 1;
      // What WebKit does: folders 0777 and files 0666 before the umask.
      if (::mkdir((root.path / "storage").c_str(), 0777) != 0 || mode_of(root.path / "storage") != 0700) wrong |= 2;
      const int fd = ::open((root.path / "storage" / "db").c_str(), O_WRONLY | O_CREAT, 0666);
      if (fd < 0 || mode_of(root.path / "storage" / "db") != 0600) wrong |= 4;
      if (fd >= 0) ::close(fd);
      if (!replace_file_contents(root.path / "export.ics", "x") ||
          mode_of(root.path / "export.ics") != (0666 & ~mask))
        wrong |= 8;
      ::_exit(wrong);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 user umask, 2 folder, 4 file, 8 export";
  }
}

TEST(PrivateFiles, FoldersLeftOpenAreNarrowedAtStartWithALineOnStderr) {
  TempFolder root;
  const auto data = root.path / "com.norvel.app";
  std::filesystem::create_directories(data / "webview" / "localstorage");
  std::ofstream(data / "shell-state.json") << "{}";
  std::ofstream(data / "webview" / "localstorage" / "file.sqlite3") << "x";
  std::filesystem::create_symlink("/etc/hostname", data / "link");
  ::chmod((data / "webview" / "localstorage" / "file.sqlite3").c_str(), 0644);
  ::chmod((data / "shell-state.json").c_str(), 0640);
  ::chmod((data / "webview" / "localstorage").c_str(), 0755);
  ::chmod((data / "webview").c_str(), 0700);  // already private: left as it is
  ::chmod(data.c_str(), 0755);
  const mode_t link_target = mode_of("/etc/hostname");

  const std::string said = stderr_of([&] { EXPECT_EQ(make_private_tree(data), 4u); });
  EXPECT_EQ(said, "norvel: made 4 files and folders in " + data.string() +
                      " private to this user (they were open to other users)\n");
  EXPECT_EQ(mode_of(data), 0700u);
  EXPECT_EQ(mode_of(data / "webview" / "localstorage"), 0700u);
  EXPECT_EQ(mode_of(data / "webview" / "localstorage" / "file.sqlite3"), 0600u);
  EXPECT_EQ(mode_of(data / "shell-state.json"), 0600u);
  EXPECT_EQ(mode_of("/etc/hostname"), link_target);  // never through a link

  // Once private, nothing is said.
  EXPECT_EQ(stderr_of([&] { EXPECT_EQ(make_private_tree(data), 0u); }), "");
  EXPECT_EQ(make_private_tree(root.path / "missing"), 0u);
  // A data folder that is a link is walked where it leads.
  std::filesystem::create_directory_symlink(data, root.path / "moved");
  ::chmod((data / "webview").c_str(), 0755);
  EXPECT_FALSE(stderr_of([&] { EXPECT_EQ(make_private_tree(root.path / "moved"), 1u); }).empty());
  EXPECT_EQ(mode_of(data / "webview"), 0700u);

  ::chmod(data.c_str(), 0750);
  EXPECT_EQ(stderr_of([&] { EXPECT_TRUE(make_private_folder(data)); }),
            "norvel: " + data.string() + " was open to other users (mode 0750); it is now 0700\n");
  EXPECT_EQ(mode_of(data), 0700u);
  std::ofstream(root.path / "file") << "x";
  EXPECT_FALSE(make_private_folder(root.path / "file"));
}

// ---------------------------------------------------------------------------
// The folder is synced after each rename: the test runs one writer in a
// child of this test program under strace and reads the system calls.

namespace {

// In the child only (NORVEL_SYNC_WRITER names the writer): one write into
// NORVEL_SYNC_FOLDER.
TEST(FolderSyncChild, Write) {
  const char* writer = std::getenv("NORVEL_SYNC_WRITER");
  const char* folder = std::getenv("NORVEL_SYNC_FOLDER");
  if (!writer || !folder) GTEST_SKIP() << "run by FolderSync under strace";
  const std::filesystem::path path(folder);
  if (std::string(writer) == "state") {
    Store store(path / "shell-state.json", ShellState{});
    store.update([](ShellState& state) { state.channel = "stable"; });
  } else {
    ASSERT_TRUE(replace_file_contents(path / "norvel-1405.ics", "BEGIN:VCALENDAR"));
  }
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The traced system calls of one writer, one a line.
std::vector<std::string> traced_calls(const std::string& writer, const std::filesystem::path& folder) {
  const auto log = folder.parent_path() / (folder.filename().string() + ".strace");
  const std::string command = "NORVEL_SYNC_WRITER=" + writer + " NORVEL_SYNC_FOLDER='" + folder.string() +
                              "' strace -f -qq -e trace=openat,rename,renameat,renameat2,fsync,fdatasync -o '" +
                              log.string() + "' /proc/" + std::to_string(::getpid()) +
                              "/exe --gtest_filter=FolderSyncChild.Write > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> lines;
  std::istringstream text(read_all(log));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  std::filesystem::remove(log);
  return lines;
}

// Whether, after the rename onto `target`, the folder is opened and that
// descriptor synced.
bool folder_synced_after_rename(const std::vector<std::string>& calls, const std::filesystem::path& target) {
  const std::string folder = target.parent_path().string();
  std::size_t at = 0;
  while (at < calls.size() && !(calls[at].find("rename") != std::string::npos &&
                                calls[at].find("\"" + target.string() + "\"") != std::string::npos &&
                                calls[at].find("= 0") != std::string::npos))
    ++at;
  if (at == calls.size()) return false;
  const std::regex opened("openat\\(AT_FDCWD, \"" + folder + "\", [^)]*O_DIRECTORY[^)]*\\) = ([0-9]+)");
  for (std::size_t i = at + 1; i < calls.size(); ++i) {
    std::smatch found;
    if (!std::regex_search(calls[i], found, opened)) continue;
    const std::regex synced("fsync\\(" + found[1].str() + "\\) += 0$");
    for (std::size_t j = i + 1; j < calls.size(); ++j)
      if (std::regex_search(calls[j], synced)) return true;
  }
  return false;
}

}  // namespace

TEST(FolderSync, TheFolderIsSyncedAfterEveryAtomicRename) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  for (const auto& [writer, file] : {std::pair{"state", "shell-state.json"}, {"export", "norvel-1405.ics"}}) {
    SCOPED_TRACE(writer);
    TempFolder folder;
    const auto calls = traced_calls(writer, folder.path);
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(folder_synced_after_rename(calls, folder.path / file))
        << [&] { std::string all; for (const auto& c : calls) all += c + "\n"; return all; }();
  }
}
