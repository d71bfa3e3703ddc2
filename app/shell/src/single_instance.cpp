#include "single_instance.hpp"
#include "platform/private_folder.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace norvel {

// Shared by the instance and its listener thread, so the thread never
// outlives what it uses; once closed, no launch is handed on.
struct SingleInstance::Listener {
  int fd = -1;
  int wake[2] = {-1, -1};  // a pipe: a byte on it ends the listener
  std::mutex mutex;
  bool closed = false;
  std::function<void(Launch)> on_launch;
  std::chrono::milliseconds deadline = kLaunchDeadline;  // for each caller's whole message
  ~Listener() {
    for (int open_fd : {fd, wake[0], wake[1]})
      if (open_fd >= 0) ::close(open_fd);
  }
};

std::string encode_launch(const Launch& launch) {
  std::string bytes = launch.working_folder;
  bytes += '\0';
  for (const auto& arg : launch.args) {
    bytes += arg;
    bytes += '\0';
  }
  return bytes;
}

std::optional<Launch> decode_launch(std::string_view bytes) {
  if (bytes.empty() || bytes.back() != '\0' || bytes.size() > kMaxLaunchBytes) return std::nullopt;
  Launch launch;
  bool first = true;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find('\0', start);
    std::string part(bytes.substr(start, end - start));
    if (first) launch.working_folder = std::move(part);
    else launch.args.push_back(std::move(part));
    first = false;
    start = end + 1;
  }
  return launch;
}

std::optional<std::filesystem::path> instance_folder() {
  const auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
    const char* value = std::getenv(name);
    if (!value || !*value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
    return std::filesystem::path(value);
  };
  if (auto runtime = absolute("XDG_RUNTIME_DIR")) return *runtime / "com.norvel.app";
  // Never the shared temporary folder: another user could take a name there
  // first. The user's own cache folder is theirs alone.
  if (auto cache = absolute("XDG_CACHE_HOME")) return *cache / "com.norvel.app" / "instance";
  if (auto home = absolute("HOME")) return *home / ".cache" / "com.norvel.app" / "instance";
  return std::nullopt;
}

namespace {

// The folder must be a real folder of ours that no one else can enter:
// otherwise another user could stand in for the running instance.
bool private_folder(const std::filesystem::path& folder) {
  // Missing parents (a cache folder not made yet) are made first; the
  // folder itself is what must be private.
  // In the cache the program's own folder holds "instance" (and may one
  // day hold more): private too, and narrowed when an earlier version left
  // it open. The runtime folder itself is the system's, only made if missing.
  if (folder.filename() == "instance") (void)make_private_folder(folder.parent_path());
  else if (folder.has_parent_path()) (void)create_private_folders(folder.parent_path());
  return own_private_folder(folder);
}

// The data folder is made and narrowed as setup makes it; it may be a link
// (a data folder moved to another disk, narrowed by setup where it leads),
// but where it leads must be a folder of ours: no one else can then put a
// lock or a socket in it.
bool own_data_folder(const std::filesystem::path& folder) {
  (void)make_private_folder(folder);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

struct FileDescriptor {
  int fd = -1;
  FileDescriptor() = default;
  explicit FileDescriptor(int opened) : fd(opened) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd >= 0) ::close(fd);
      fd = std::exchange(other.fd, -1);
    }
    return *this;
  }
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);  // closing the last descriptor of a lock drops the lock
  }
  int take() { return std::exchange(fd, -1); }
};

// A lock file in the data folder: a regular file of ours (never reached
// through a link, never a FIFO that an open would wait on), read-only where
// the folder is (a lock needs no write access); -1 when there is none.
int open_lock_file(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    ::close(fd);
    return -1;
  }
  if ((info.st_mode & 077) != 0) (void)::fchmod(fd, 0600);  // it names the running program's process
  return fd;
}

// A socket's place: its path, to remove it, and the address that reaches
// it. A path too long for an address is reached through a descriptor of
// its folder ("/proc/self/fd/{n}/{name}"), held while the address is used.
class SocketPlace {
 public:
  static std::optional<SocketPlace> at(const std::filesystem::path& folder, const std::string& name) {
    SocketPlace place;
    place.path_ = folder / name;
    if (fill_address(place.path_.string(), place.address_)) return place;
    place.folder_ = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (place.folder_.fd < 0) return std::nullopt;
    const std::string through = "/proc/self/fd/" + std::to_string(place.folder_.fd) + "/" + name;
    if (!fill_address(through, place.address_)) return std::nullopt;
    return place;
  }
  const std::filesystem::path& path() const { return path_; }
  const sockaddr_un& address() const { return address_; }

 private:
  SocketPlace() = default;
  static bool fill_address(const std::string& text, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
  }
  std::filesystem::path path_;
  sockaddr_un address_{};
  FileDescriptor folder_;
};

// Where the socket may be, in the order tried: the data folder, then the
// runtime folder under a name of the data folder's own (its device and
// inode, the same however its path is spelt), so that programs on other
// data folders keep to their own sockets there.
std::vector<SocketPlace> socket_places(const InstancePlaces& places) {
  std::vector<SocketPlace> found;
  if (auto place = SocketPlace::at(places.data, "instance.sock")) found.push_back(std::move(*place));
  struct stat data {};
  if (places.runtime && ::stat(places.data.c_str(), &data) == 0 && private_folder(*places.runtime)) {
    const std::string name = "instance-" + std::to_string(data.st_dev) + "-" + std::to_string(data.st_ino) + ".sock";
    if (auto place = SocketPlace::at(*places.runtime, name)) found.push_back(std::move(*place));
  }
  return found;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t step = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (step < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(step));
  }
  return true;
}

void set_timeout(int fd, int seconds) {
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

enum class Handover { Taken, NoInstance, NoAnswer };

// Hands the launch over. Taken: a running instance took the connection.
// NoInstance: nothing listens on the socket (there is none, or one left
// by an instance that ended). NoAnswer: something is there but could not
// be reached; its socket must stay.
Handover forward(const sockaddr_un& address, const Launch& me) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Handover::NoAnswer;
  set_timeout(fd, 5);  // also bounds a connect to an instance whose queue is full
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int reason = errno;
    ::close(fd);
    return reason == ENOENT || reason == ECONNREFUSED ? Handover::NoInstance : Handover::NoAnswer;
  }
  std::string bytes = encode_launch(me);
  if (bytes.size() > kMaxLaunchBytes) bytes = encode_launch(Launch{{}, me.working_folder});
  (void)write_all(fd, bytes);
  ::shutdown(fd, SHUT_WR);
  char ack = 0;
  (void)::recv(fd, &ack, 1, 0);  // wait until the instance has taken it
  ::close(fd);
  return Handover::Taken;
}

// A socket listening at `place`, in the place of one that a program that
// ended left there; -1 when it cannot be made there.
int listen_at(const SocketPlace& place) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  ::unlink(place.path().c_str());
  const auto& address = place.address();
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 8) == 0)
    return fd;
  ::close(fd);
  return -1;
}

// An exclusive lock on "instance.lock" in the data folder, held while a
// launch hands over, or takes the data folder and binds its socket, and
// while an instance removes its socket and gives the data folder up at its
// end. Launches at the same moment so take turns: the later one always
// finds the earlier one's socket and lock, and no socket is removed while
// its instance can still answer. The system drops the lock of a process
// that ends.
class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& folder) : file_(open_lock_file(folder / "instance.lock")) {
    if (file_.fd < 0) return;
    while (::flock(file_.fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      ::close(file_.take());
      return;
    }
  }
  explicit operator bool() const { return file_.fd >= 0; }

 private:
  FileDescriptor file_;
};

// The data folder's own lock, "program.lock", taken without waiting: held,
// no other program reads or writes this folder. The holder writes its
// process id into it, for a later launch to name.
FileDescriptor take_program_lock(const std::filesystem::path& folder, bool& held) {
  FileDescriptor file(open_lock_file(folder / "program.lock"));
  held = false;
  if (file.fd < 0) return file;
  int taken;
  while ((taken = ::flock(file.fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  held = taken == 0;
  return file;
}

void write_process_id(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

std::optional<long> program_holding(const std::filesystem::path& data_folder) {
  FileDescriptor file(::open((data_folder / "program.lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.fd < 0) return std::nullopt;
  char text[32] = {};
  const ssize_t got = ::pread(file.fd, text, sizeof text - 1, 0);
  if (got <= 0) return std::nullopt;
  long id = 0;
  const auto [end, error] = std::from_chars(text, text + got, id);
  if (error != std::errc() || id <= 0 || (end != text + got && *end != '\n')) return std::nullopt;
  return id;
}

std::unique_ptr<SingleInstance> SingleInstance::acquire(const InstancePlaces& places, const Launch& me,
                                                        std::function<void(Launch)> on_launch,
                                                        Outcome& outcome, std::chrono::milliseconds deadline) {
  outcome = Outcome::Unavailable;
  if (!own_data_folder(places.data)) return nullptr;
  InstanceLock turn(places.data);
  if (!turn) return nullptr;
  bool held = false;
  FileDescriptor program = take_program_lock(places.data, held);
  if (program.fd < 0) return nullptr;
  const auto sockets = socket_places(places);
  // A listening socket is never removed: a launch hands over to it,
  // however it came to be there.
  for (const SocketPlace& place : sockets) {
    switch (forward(place.address(), me)) {
      case Handover::Taken:
        outcome = Outcome::Forwarded;
        return nullptr;
      case Handover::NoAnswer:
        outcome = Outcome::Busy;
        return nullptr;
      case Handover::NoInstance:
        break;
    }
  }
  if (!held) {
    // Another program has the data folder and no socket of its answers:
    // never a second program beside it.
    outcome = Outcome::Unreachable;
    return nullptr;
  }
  write_process_id(program.fd);
  std::unique_ptr<SingleInstance> instance(new SingleInstance());
  instance->data_folder_ = places.data;
  instance->program_lock_ = program.take();
  outcome = Outcome::Primary;
  // The data folder is ours now: a socket in any place is one that a
  // program that ended left behind.
  for (const SocketPlace& place : sockets) {
    FileDescriptor socket(listen_at(place));
    if (socket.fd < 0) continue;
    auto listener = std::make_shared<Listener>();
    if (::pipe2(listener->wake, O_CLOEXEC) != 0) {
      ::unlink(place.path().c_str());
      break;
    }
    listener->fd = socket.take();
    listener->on_launch = std::move(on_launch);
    listener->deadline = deadline;
    instance->listener_ = std::move(listener);
    instance->socket_path_ = place.path();
    std::thread(&SingleInstance::listen_loop, instance->listener_).detach();
    break;
  }
  return instance;
}

SingleInstance::~SingleInstance() {
  // No launch is between its hand-over and its bind while the socket goes,
  // and none finds the data folder free while the socket is still there.
  InstanceLock turn(data_folder_);
  if (listener_) {
    std::lock_guard lock(listener_->mutex);
    listener_->closed = true;
    (void)!::write(listener_->wake[1], "x", 1);  // wakes the listener, which then ends
    ::unlink(socket_path_.c_str());
  }
  if (program_lock_ >= 0) ::close(program_lock_);
}

namespace {

// A connection being read: what has come so far and when it must be whole.
struct Caller {
  int fd = -1;
  std::string bytes;
  std::chrono::steady_clock::time_point deadline;
};

// Reads what a caller has sent. Gives true once the message is whole (the
// caller closed its side) or can no longer be, false while more may come.
bool read_some(Caller& caller, bool& whole) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(caller.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    if (got <= 0) {
      whole = got == 0;
      return true;
    }
    caller.bytes.append(buffer, static_cast<std::size_t>(got));
    if (caller.bytes.size() > kMaxLaunchBytes) {
      whole = false;
      return true;
    }
  }
}

}  // namespace

// Serves every caller at once: one slow or silent caller never holds up the
// next launch, and each must send its whole message within the listener's
// deadline (kLaunchDeadline) of connecting, however it spaces its bytes.
void SingleInstance::listen_loop(std::shared_ptr<Listener> listener) {
  std::vector<Caller> callers;
  const auto finish = [&](Caller& caller, bool whole) {
    if (whole) {
      if (auto launch = decode_launch(caller.bytes)) {
        std::lock_guard lock(listener->mutex);
        if (!listener->closed) listener->on_launch(std::move(*launch));
      }
      (void)write_all(caller.fd, "1");
    }
    ::close(caller.fd);
    caller.fd = -1;
  };
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    int timeout_ms = -1;
    for (const Caller& caller : callers) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(caller.deadline - now).count();
      const int wait = static_cast<int>(std::max<std::int64_t>(0, left));
      timeout_ms = timeout_ms < 0 ? wait : std::min(timeout_ms, wait);
    }
    std::vector<pollfd> watched{{listener->wake[0], POLLIN, 0}, {listener->fd, POLLIN, 0}};
    for (const Caller& caller : callers) watched.push_back({caller.fd, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), timeout_ms) < 0 && errno != EINTR) break;
    {
      std::lock_guard lock(listener->mutex);
      if (listener->closed || (watched[0].revents & POLLIN) != 0) break;
    }
    for (std::size_t i = 0; i < callers.size(); ++i) {
      if (watched[i + 2].revents == 0) continue;
      bool whole = false;
      if (read_some(callers[i], whole)) finish(callers[i], whole);
    }
    const auto after = std::chrono::steady_clock::now();
    for (Caller& caller : callers)
      if (caller.fd >= 0 && caller.deadline <= after) finish(caller, false);
    std::erase_if(callers, [](const Caller& caller) { return caller.fd < 0; });
    if ((watched[1].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(listener->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
      ::close(fd);
      continue;
    }
    // Callers beyond the cap make room by dropping the one waited on longest.
    if (callers.size() >= kMaxCallers) {
      finish(callers.front(), false);
      callers.erase(callers.begin());
    }
    callers.push_back({fd, {}, after + listener->deadline});
  }
  for (Caller& caller : callers) ::close(caller.fd);
}

}  // namespace norvel
