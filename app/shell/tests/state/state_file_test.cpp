// Only regular files are read or replaced at a state file's path: a FIFO, a
// socket or a device there is kept aside like a damaged file, and nothing
// waits on it (a blocking open of a FIFO waits for a writer that never
// comes). A link to a regular file is read where it leads.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "../captured_stderr.hpp"
#include "state_test_files.hpp"
#include "state/shell_state.hpp"

using namespace norvel;
using norvel::testing::stderr_of;

namespace {

using norvel::testing::read_file;
using norvel::testing::TempFolder;
using norvel::testing::write_file;

// A socket bound at `path`; its descriptor stays open for the test's life
// (a closed one leaves its file all the same).
struct BoundSocket {
  int fd = -1;
  explicit BoundSocket(const std::filesystem::path& path) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  ~BoundSocket() { ::close(fd); }
};

mode_t type_at(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

constexpr std::string_view kOneEvent =
    R"({"personal":[{"id":"a","title":"Kept","calendar":"gregorian","month":2,"day":11,"year":2027,)"
    R"("repeat":"once","remind":false,"remindTime":"09:00"}]})";

// What stands at the state file's path, made by `make`, and what stderr
// calls it.
struct Intruder {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  mode_t type;  // what is kept aside: the thing itself, or the link to it
  const char* said;
};

std::vector<Intruder> intruders(std::vector<std::unique_ptr<BoundSocket>>& sockets) {
  return {
      {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, S_IFIFO,
       "not a regular file but a FIFO"},
      {"a socket", [&sockets](const auto& path) { sockets.push_back(std::make_unique<BoundSocket>(path)); },
       S_IFSOCK, "not a regular file but a socket"},
      {"a link to a FIFO",
       [](const auto& path) {
         const auto fifo = path.parent_path() / "elsewhere";
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         std::filesystem::create_symlink(fifo, path);
       },
       S_IFLNK, "not a regular file but a FIFO"},
      // Read whole, it never ends.
      {"a link to a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }, S_IFLNK,
       "not a regular file but a character device"},
  };
}

}  // namespace

TEST(StateFileNotRegular, AtStartItIsKeptAsideAtOnceAndTheFirstSaveWritesARegularFile) {
  std::vector<std::unique_ptr<BoundSocket>> sockets;
  for (const Intruder& intruder : intruders(sockets)) {
    SCOPED_TRACE(intruder.name);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    intruder.make(path);
    OpenedShellState opened;
    const std::string said = stderr_of([&] { opened = open_shell_state(path); });
    EXPECT_EQ(opened.state, ShellState{});
    ASSERT_TRUE(opened.kept);
    EXPECT_EQ(type_at(*opened.kept), intruder.type);
    EXPECT_EQ(type_at(path), 0u) << "still at the file's path";
    EXPECT_NE(said.find(intruder.said), std::string::npos) << said;
    EXPECT_NE(said.find(opened.kept->filename().string()), std::string::npos) << said;

    Store store(path, opened.state, opened.kept);
    ASSERT_TRUE(store.update([](ShellState& state) { state.locale = "fa"; }));
    EXPECT_EQ(type_at(path), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(load_shell_state(path).locale, "fa");
  }
}

// Put there while the program runs: the next save keeps it aside, says so
// and writes the whole state; the save after that finds its own file.
TEST(StateFileNotRegular, WhileRunningTheNextSaveKeepsItAsideAndLands) {
  std::vector<std::unique_ptr<BoundSocket>> sockets;
  for (const Intruder& intruder : intruders(sockets)) {
    SCOPED_TRACE(intruder.name);
    TempFolder folder;
    const auto path = folder.path / "shell-state.json";
    write_file(path, kOneEvent);
    Store store(path, load_shell_state(path));
    std::filesystem::remove(path);
    intruder.make(path);

    Expected<void, std::string> saved;
    const std::string said = stderr_of([&] { saved = store.update([](ShellState& state) { state.era = "imperial"; }); });
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_NE(said.find(intruder.said), std::string::npos) << said;
    const ShellState written = load_shell_state(path);
    EXPECT_EQ(written.era, "imperial");
    ASSERT_EQ(written.personal.size(), 1u);
    EXPECT_EQ(written.personal[0].title, "Kept");
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
      if (entry.path().filename().string().starts_with("shell-state.json.unreadable-")) {
        ++kept;
        EXPECT_EQ(type_at(entry.path()), intruder.type);
      }
    EXPECT_EQ(kept, 1u);
    EXPECT_EQ(stderr_of([&] { ASSERT_TRUE(store.update([](ShellState& state) { state.era.reset(); })); }), "");
  }
}

// The reminder ledger and the packages' record are read the same way: a
// FIFO gives their default at once.
TEST(StateFileNotRegular, ReadingGivesNoTextAndNamesWhatIsThere) {
  TempFolder folder;
  const auto fifo = folder.path / "notified.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read_text_file(fifo), std::nullopt);
  EXPECT_EQ(read_state_file(fifo, read_shell_state_json), std::nullopt);
  auto fault = read_utf8_file(fifo);
  ASSERT_FALSE(fault);
  EXPECT_FALSE(fault.error().missing);
  EXPECT_EQ(fault.error().reason, "not a regular file but a FIFO");

  // A folder keeps the system's own words.
  std::filesystem::create_directory(folder.path / "folder");
  EXPECT_EQ(read_utf8_file(folder.path / "folder").error().reason, "Is a directory (os error 21)");
  // Nothing there, or a folder missing on the way: missing, no fault of a file.
  EXPECT_TRUE(read_utf8_file(folder.path / "none.json").error().missing);
  EXPECT_TRUE(read_utf8_file(folder.path / "none" / "x.json").error().missing);
}

// A link to a regular file is read where it leads; the save puts a regular
// file in the link's place and leaves the link's target as it was.
TEST(StateFileNotRegular, ALinkToARegularFileIsReadAndReplacedNotWrittenThrough) {
  TempFolder folder;
  const auto target = folder.path / "linked.json";
  const auto path = folder.path / "shell-state.json";
  write_file(target, kOneEvent);
  std::filesystem::create_symlink(target, path);
  OpenedShellState opened;
  EXPECT_EQ(stderr_of([&] { opened = open_shell_state(path); }), "");
  EXPECT_FALSE(opened.kept);
  ASSERT_EQ(opened.state.personal.size(), 1u);
  Store store(path, opened.state);
  ASSERT_TRUE(store.update([](ShellState& state) { state.locale = "fa"; }));
  EXPECT_EQ(type_at(path), static_cast<mode_t>(S_IFREG));
  EXPECT_EQ(load_shell_state(path).personal.size(), 1u);
  EXPECT_EQ(read_file(target), kOneEvent);
}

// A FIFO in the temporary file's place fails that save at once and is
// removed with what a failed save leaves, so the next save lands.
TEST(StateFileNotRegular, AFifoInTheTemporaryFilesPlaceFailsOneSaveWithoutWaiting) {
  TempFolder folder;
  const auto path = folder.path / "shell-state.json";
  const auto temp = atomic_temp_path(path);
  ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
  auto failed = write_atomically(path, "{}");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "not a regular file but a FIFO");
  EXPECT_EQ(type_at(path), 0u);
  EXPECT_EQ(type_at(temp), 0u);
  ASSERT_TRUE(write_atomically(path, "{}"));
  EXPECT_EQ(read_file(path), "{}");
}
