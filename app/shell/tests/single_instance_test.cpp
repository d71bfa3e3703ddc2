// One program per data folder: the launch message, the hand-over to the
// running instance from any runtime folder, callers that are slow or never
// finish, where the socket lives, and a program that cannot be reached.
#include "single_instance.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "waiting.hpp"

using namespace norvel;
using namespace std::chrono_literals;

namespace {

// A temporary folder holding the instance's socket folder "run".
struct InstanceFolder {
  std::filesystem::path root;
  std::filesystem::path folder;
  InstanceFolder() {
    char pattern[] = "/tmp/norvel-instance-XXXXXX";
    root = mkdtemp(pattern);
    folder = root / "run";
  }
  ~InstanceFolder() { std::filesystem::remove_all(root); }
};

// The launches a primary instance has heard.
struct Heard {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Launch> launches;
  std::function<void(Launch)> callback() {
    return [this](Launch launch) {
      std::lock_guard lock(mutex);
      launches.push_back(std::move(launch));
      changed.notify_all();
    };
  }
  bool wait_for(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return launches.size() >= count; });
  }
};

int connect_to(const std::filesystem::path& socket_path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_path.c_str());
  EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Whether the instance has closed the connection (end of stream).
bool closed_by_peer(int fd) {
  char byte = 0;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

struct Environment {
  std::map<std::string, std::optional<std::string>> saved;
  void set(const std::string& name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
  }
  ~Environment() {
    for (const auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
  }
};

}  // namespace

TEST(Launches, EncodedLaunchesRoundTripAndOversizeIsRefused) {
  Launch launch{{"/usr/bin/norvel", "", "--hidden", "نورول"}, "/home/u"};
  EXPECT_EQ(decode_launch(encode_launch(launch)), launch);
  EXPECT_FALSE(decode_launch(""));
  EXPECT_FALSE(decode_launch(std::string("/home/u")));  // cut short
  EXPECT_FALSE(decode_launch(std::string(kMaxLaunchBytes + 1, '\0')));
}

TEST(Launches, ASecondLaunchReachesThePrimaryInstance) {
  char pattern[] = "/tmp/norvel-instance-XXXXXX";
  std::filesystem::path folder = std::filesystem::path(mkdtemp(pattern)) / "run";
  std::mutex mutex;
  std::condition_variable heard;
  std::vector<Launch> launches;
  SingleInstance::Outcome first_outcome, second_outcome;
  auto first = SingleInstance::acquire({folder}, {{"norvel"}, "/a"}, [&](Launch launch) {
    std::lock_guard lock(mutex);
    launches.push_back(std::move(launch));
    heard.notify_all();
  }, first_outcome);
  ASSERT_EQ(first_outcome, SingleInstance::Outcome::Primary);
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  auto second = SingleInstance::acquire({folder}, {{"norvel", "--hidden"}, "/b"}, [](Launch) {}, second_outcome);
  EXPECT_EQ(second_outcome, SingleInstance::Outcome::Forwarded);
  EXPECT_EQ(second, nullptr);
  std::unique_lock lock(mutex);
  ASSERT_TRUE(heard.wait_for(lock, std::chrono::seconds(60), [&] { return !launches.empty(); }));
  EXPECT_EQ(launches.front(), (Launch{{"norvel", "--hidden"}, "/b"}));
  lock.unlock();
  first.reset();
  std::filesystem::remove_all(folder.parent_path());
}

// A caller that sends a byte every half second until it is dropped or
// stopped (for a minute at most), noting when the instance closed on it.
struct TrickleCaller {
  explicit TrickleCaller(const std::filesystem::path& socket_path)
      : fd(connect_to(socket_path)), connected(std::chrono::steady_clock::now()) {
    thread = std::thread([this] {
      for (int i = 0; i < 120 && !stop; ++i) {
        if (closed_by_peer(fd)) {
          dropped_after = std::chrono::steady_clock::now() - connected;
          dropped = true;
          return;
        }
        if (::send(fd, "/", 1, MSG_NOSIGNAL) == 1) ++sent;
        std::this_thread::sleep_for(500ms);
      }
    });
  }
  ~TrickleCaller() {
    stop = true;
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
  void wait_until_done() { thread.join(); }

  int fd;
  std::chrono::steady_clock::time_point connected;
  std::atomic<bool> stop{false};
  std::atomic<bool> dropped{false};
  std::atomic<int> sent{0};  // bytes
  std::chrono::steady_clock::duration dropped_after{};
  std::thread thread;
};

// A caller that sends a byte now and then never holds up the next launch,
// and is dropped once its time for the whole message is up. The first part
// gives callers a minute, so that however slowly a busy machine runs, the
// launch is heard while the slow caller is still being read.
TEST(Launches, ASlowCallerHoldsUpNoLaunchAndIsDroppedAtItsDeadline) {
  {
    InstanceFolder where;
    Heard heard;
    SingleInstance::Outcome outcome;
    auto primary = SingleInstance::acquire({where.folder}, {{"norvel"}, "/a"}, heard.callback(), outcome, 60s);
    ASSERT_EQ(outcome, SingleInstance::Outcome::Primary);
    TrickleCaller slow(where.folder / "instance.sock");
    // Connected first, the slow caller is taken first; some of it is sent.
    ASSERT_TRUE(norvel::testing::eventually([&] { return slow.sent >= 2; }));
    SingleInstance::Outcome second_outcome;
    auto second = SingleInstance::acquire({where.folder}, {{"norvel"}, "/b"}, [](Launch) {}, second_outcome);
    EXPECT_EQ(second_outcome, SingleInstance::Outcome::Forwarded);
    EXPECT_TRUE(heard.wait_for(1, 60s));
    EXPECT_FALSE(slow.dropped) << "heard only once the slow caller was gone";
    std::lock_guard lock(heard.mutex);
    EXPECT_EQ(heard.launches, (std::vector<Launch>{{{"norvel"}, "/b"}}));
  }
  InstanceFolder where;
  Heard heard;
  SingleInstance::Outcome outcome;
  auto primary = SingleInstance::acquire({where.folder}, {{"norvel"}, "/a"}, heard.callback(), outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::Primary);
  TrickleCaller slow(where.folder / "instance.sock");
  slow.wait_until_done();
  // Dropped while it was still sending: its bytes did not renew its time.
  EXPECT_TRUE(slow.dropped);
  EXPECT_GE(slow.dropped_after, kLaunchDeadline);
  std::lock_guard lock(heard.mutex);
  EXPECT_TRUE(heard.launches.empty());
}

// The socket folder is the user's own: the runtime folder, else a folder in
// the user's cache, never the shared temporary folder where another user
// could take the name first.
TEST(Launches, TheInstanceFolderIsPrivateToTheUser) {
  Environment environment;
  environment.set("XDG_RUNTIME_DIR", "/run/user/1000");
  environment.set("XDG_CACHE_HOME", "/c");
  environment.set("HOME", "/home/u");
  EXPECT_EQ(instance_folder(), std::filesystem::path("/run/user/1000/com.norvel.app"));
  environment.set("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(instance_folder(), std::filesystem::path("/c/com.norvel.app/instance"));
  environment.set("XDG_CACHE_HOME", "relative");
  EXPECT_EQ(instance_folder(), std::filesystem::path("/home/u/.cache/com.norvel.app/instance"));
  environment.set("HOME", nullptr);
  EXPECT_EQ(instance_folder(), std::nullopt);

  // The folder and its missing parents are made, the folder itself private.
  InstanceFolder where;
  environment.set("HOME", where.root.c_str());
  const auto folder = instance_folder();
  ASSERT_TRUE(folder);
  const InstancePlaces places{where.folder, folder};
  SingleInstance::Outcome outcome;
  auto primary = SingleInstance::acquire(places, {{"norvel"}, "/a"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Primary);
  EXPECT_EQ(std::filesystem::status(*folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The program's cache folder around it is private too, made so or narrowed.
  const auto program_folder = folder->parent_path();
  EXPECT_EQ(std::filesystem::status(program_folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  primary.reset();
  std::filesystem::permissions(program_folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
  primary = SingleInstance::acquire(places, {{"norvel"}, "/a"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Primary);
  EXPECT_EQ(std::filesystem::status(program_folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

// Launches at the same moment (autostart and a click, say): in every round,
// of the launches that race, exactly one becomes the instance and every
// other hands its launch to it, whichever runtime folder each has (two
// different ones, or none). A barrier starts each round's launches
// together.
TEST(Launches, OfLaunchesAtTheSameMomentExactlyOneBecomesTheInstance) {
  InstanceFolder where;
  const std::optional<std::filesystem::path> runtimes[] = {where.root / "run-a", where.root / "run-b", std::nullopt};
  constexpr int kRounds = 60;
  constexpr int kTogether = 6;
  for (int round = 0; round < kRounds; ++round) {
    Heard heard;
    std::barrier start(kTogether);
    std::vector<SingleInstance::Outcome> outcomes(kTogether, SingleInstance::Outcome::Unavailable);
    std::vector<std::unique_ptr<SingleInstance>> instances(kTogether);
    std::vector<std::thread> launches;
    for (int i = 0; i < kTogether; ++i)
      launches.emplace_back([&, i] {
        start.arrive_and_wait();
        // The instance that wins reads the others under a minute's deadline:
        // a busy machine may stall a caller between connecting and writing.
        instances[i] = SingleInstance::acquire({where.folder, runtimes[i % 3]}, {{"norvel", std::to_string(i)}, "/"},
                                               heard.callback(), outcomes[i], 60s);
      });
    for (auto& launch : launches) launch.join();
    const auto primaries = std::count(outcomes.begin(), outcomes.end(), SingleInstance::Outcome::Primary);
    const auto forwarded = std::count(outcomes.begin(), outcomes.end(), SingleInstance::Outcome::Forwarded);
    EXPECT_EQ(primaries, 1) << "round " << round;
    EXPECT_EQ(forwarded, kTogether - 1) << "round " << round;
    EXPECT_TRUE(heard.wait_for(static_cast<std::size_t>(forwarded), 60s)) << "round " << round;
    for (auto& instance : instances) instance.reset();
    if (::testing::Test::HasFailure()) break;
  }
}

// A socket whose instance still listens is never removed: a launch hands
// over to it, however it came to be there.
TEST(Launches, AListeningSocketIsNeverRemoved) {
  InstanceFolder where;
  std::filesystem::create_directories(where.folder);
  std::filesystem::permissions(where.folder, std::filesystem::perms::owner_all);
  const auto path = where.folder / "instance.sock";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 8), 0);
  std::thread answer([&] {
    const int caller = ::accept(listening, nullptr, nullptr);
    char buffer[256];
    while (::recv(caller, buffer, sizeof buffer, 0) > 0) {
    }
    (void)::send(caller, "1", 1, MSG_NOSIGNAL);
    ::close(caller);
  });
  SingleInstance::Outcome outcome;
  auto launch = SingleInstance::acquire({where.folder}, {{"norvel"}, "/b"}, [](Launch) {}, outcome);
  answer.join();
  EXPECT_EQ(outcome, SingleInstance::Outcome::Forwarded);
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  ::close(listening);
  // Left by an instance that ended (nothing listens): taken over.
  auto taken = SingleInstance::acquire({where.folder}, {{"norvel"}, "/c"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Primary);
}

namespace {

// Whether another program could take the data folder now.
bool data_folder_free(const std::filesystem::path& data) {
  const int fd = ::open((data / "program.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

bool socket_at(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// What a program killed on this data folder leaves: its lock file with its
// process id, and its socket, which nothing listens on.
void leave_a_killed_programs_files(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  std::ofstream(data / "program.lock") << "999999\n";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, (data / "instance.sock").c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

using Outcome = SingleInstance::Outcome;

}  // namespace

// One program per data folder, whatever the runtime folder: a launch with
// another one, or none, hands over to the program that holds the data
// folder, which holds it for its whole life and gives it up at its end.
TEST(DataFolder, LaunchesWithOtherRuntimeFoldersOrNoneHandOverToTheProgramOnTheData) {
  InstanceFolder where;
  leave_a_killed_programs_files(where.folder);
  Heard heard;
  Outcome outcome;
  auto primary = SingleInstance::acquire({where.folder, where.root / "run-a"}, {{"norvel"}, "/a"}, heard.callback(),
                                         outcome);
  ASSERT_EQ(outcome, Outcome::Primary);
  EXPECT_TRUE(socket_at(where.folder / "instance.sock"));
  EXPECT_FALSE(data_folder_free(where.folder));
  EXPECT_EQ(program_holding(where.folder), static_cast<long>(::getpid()));
  EXPECT_EQ(std::filesystem::status(where.folder / "program.lock").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const std::optional<std::filesystem::path> others[] = {where.root / "run-b", std::nullopt};
  for (const auto& runtime : others) {
    auto later = SingleInstance::acquire({where.folder, runtime}, {{"norvel", "later"}, "/b"}, [](Launch) {}, outcome);
    EXPECT_EQ(outcome, Outcome::Forwarded);
    EXPECT_EQ(later, nullptr);
  }
  ASSERT_TRUE(heard.wait_for(2, 60s));
  {
    std::lock_guard lock(heard.mutex);
    EXPECT_EQ(heard.launches, (std::vector<Launch>(2, {{"norvel", "later"}, "/b"})));
  }
  primary.reset();
  EXPECT_TRUE(data_folder_free(where.folder));
  EXPECT_FALSE(std::filesystem::exists(where.folder / "instance.sock"));
  primary = SingleInstance::acquire({where.folder, std::nullopt}, {{"norvel"}, "/c"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, Outcome::Primary);
}

// A data folder whose path is too long for a socket's address still holds
// the socket, reached through a descriptor of the folder; so does a link to
// the data folder.
TEST(DataFolder, APathTooLongForASocketAddressIsReachedThroughTheFolder) {
  InstanceFolder where;
  const auto data = where.root / std::string(100, 'd') / "com.norvel.app";
  ASSERT_GE((data / "instance.sock").string().size(), sizeof(sockaddr_un{}.sun_path));
  Heard heard;
  Outcome outcome;
  auto primary = SingleInstance::acquire({data, where.root / "run-a"}, {{"norvel"}, "/a"}, heard.callback(), outcome);
  ASSERT_EQ(outcome, Outcome::Primary);
  EXPECT_TRUE(socket_at(data / "instance.sock"));
  std::filesystem::create_directory_symlink(data, where.root / "link");
  for (const auto& folder : {data, where.root / "link"}) {
    auto later = SingleInstance::acquire({folder, where.root / "run-b"}, {{"norvel"}, "/b"}, [](Launch) {}, outcome);
    EXPECT_EQ(outcome, Outcome::Forwarded) << folder;
  }
  EXPECT_TRUE(heard.wait_for(2, 60s));
}

// Where the data folder takes no socket, the program listens in its runtime
// folder: a launch with the same runtime folder reaches it there; one with
// another runtime folder, or none, cannot, and ends rather than run a
// second program on the same data. The program's id names the holder.
TEST(DataFolder, AProgramOnTheDataThatCannotBeReachedEndsTheLaunch) {
  InstanceFolder where;
  std::filesystem::create_directories(where.folder / "instance.sock" / "in-the-way");
  Heard heard;
  Outcome outcome;
  auto primary = SingleInstance::acquire({where.folder, where.root / "run-a"}, {{"norvel"}, "/a"}, heard.callback(),
                                         outcome);
  ASSERT_EQ(outcome, Outcome::Primary);
  std::size_t sockets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(where.root / "run-a"))
    sockets += entry.path().filename().string().starts_with("instance-") && socket_at(entry.path());
  EXPECT_EQ(sockets, 1u);

  auto same = SingleInstance::acquire({where.folder, where.root / "run-a"}, {{"norvel"}, "/b"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, Outcome::Forwarded);
  EXPECT_TRUE(heard.wait_for(1, 60s));
  const std::optional<std::filesystem::path> others[] = {where.root / "run-b", std::nullopt};
  for (const auto& runtime : others) {
    auto refused = SingleInstance::acquire({where.folder, runtime}, {{"norvel"}, "/c"}, [](Launch) {}, outcome);
    EXPECT_EQ(outcome, Outcome::Unreachable);
    EXPECT_EQ(refused, nullptr);
  }
  EXPECT_EQ(program_holding(where.folder), static_cast<long>(::getpid()));
  {
    std::lock_guard lock(heard.mutex);
    EXPECT_EQ(heard.launches.size(), 1u);
  }

  // Once that program ends, the next launch takes the data folder, in its own runtime folder.
  primary.reset();
  primary = SingleInstance::acquire({where.folder, where.root / "run-b"}, {{"norvel"}, "/d"}, [](Launch) {}, outcome);
  EXPECT_EQ(outcome, Outcome::Primary);
}

// A data folder that cannot be made, or that is not ours to lock, gives no
// claim at all (the program then runs as before, and setup says why).
TEST(DataFolder, ADataFolderThatCannotBeUsedIsUnavailable) {
  InstanceFolder where;
  std::ofstream(where.root / "file") << "x";
  Outcome outcome;
  EXPECT_EQ(SingleInstance::acquire({where.root / "file" / "data"}, {{"norvel"}, "/"}, [](Launch) {}, outcome),
            nullptr);
  EXPECT_EQ(outcome, Outcome::Unavailable);
  // A FIFO in the lock's place is never opened to wait on.
  std::filesystem::create_directories(where.folder);
  ASSERT_EQ(::mkfifo((where.folder / "program.lock").c_str(), 0600), 0);
  EXPECT_EQ(SingleInstance::acquire({where.folder}, {{"norvel"}, "/"}, [](Launch) {}, outcome), nullptr);
  EXPECT_EQ(outcome, Outcome::Unavailable);
}
