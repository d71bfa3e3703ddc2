#include "single_instance.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace norvel {

// Shared by the instance and its listener thread, so the thread never
// outlives what it uses; once closed, no launch is handed on.
struct SingleInstance::Listener {
  int fd = -1;
  std::mutex mutex;
  bool closed = false;
  std::function<void(Launch)> on_launch;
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

std::filesystem::path instance_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && std::filesystem::path(runtime).is_absolute())
    return std::filesystem::path(runtime) / "com.norvel.app";
  return std::filesystem::path("/tmp") / ("com.norvel.app-" + std::to_string(::getuid()));
}

namespace {

// The folder must be a real folder of ours that no one else can enter:
// otherwise another user could stand in for the running instance.
bool private_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

bool socket_address(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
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

// Hands the launch over; true when a running instance took the connection.
bool forward(const sockaddr_un& address, const Launch& me) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  set_timeout(fd, 5);
  std::string bytes = encode_launch(me);
  if (bytes.size() > kMaxLaunchBytes) bytes = encode_launch(Launch{{}, me.working_folder});
  (void)write_all(fd, bytes);
  ::shutdown(fd, SHUT_WR);
  char ack = 0;
  (void)::recv(fd, &ack, 1, 0);  // wait until the instance has taken it
  ::close(fd);
  return true;
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::acquire(const std::filesystem::path& folder,
                                                        const Launch& me,
                                                        std::function<void(Launch)> on_launch,
                                                        Outcome& outcome) {
  outcome = Outcome::Unavailable;
  sockaddr_un address{};
  const auto path = folder / "instance.sock";
  if (!private_folder(folder) || !socket_address(path, address)) return nullptr;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (forward(address, me)) {
      outcome = Outcome::Forwarded;
      return nullptr;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    ::unlink(path.c_str());  // a socket left by an instance that ended
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(fd, 8) == 0) {
      std::unique_ptr<SingleInstance> instance(new SingleInstance());
      instance->listener_ = std::make_shared<Listener>();
      instance->listener_->fd = fd;
      instance->listener_->on_launch = std::move(on_launch);
      instance->path_ = path;
      std::thread(&SingleInstance::listen_loop, instance->listener_).detach();
      outcome = Outcome::Primary;
      return instance;
    }
    ::close(fd);  // another launch bound first: hand over to it
  }
  return nullptr;
}

SingleInstance::~SingleInstance() {
  std::lock_guard lock(listener_->mutex);
  listener_->closed = true;
  ::shutdown(listener_->fd, SHUT_RDWR);  // wakes the listener, which then ends
  ::unlink(path_.c_str());
}

void SingleInstance::listen_loop(std::shared_ptr<Listener> listener) {
  for (;;) {
    int fd = ::accept4(listener->fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      std::lock_guard lock(listener->mutex);
      if (!listener->closed && (errno == EINTR || errno == ECONNABORTED)) continue;
      ::close(listener->fd);
      return;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    bool same_user = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                     peer.uid == ::getuid();
    if (same_user) {
      set_timeout(fd, 2);
      std::string bytes;
      char buffer[4096];
      for (;;) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxLaunchBytes) break;
      }
      if (auto launch = decode_launch(bytes)) {
        std::lock_guard lock(listener->mutex);
        if (!listener->closed) listener->on_launch(std::move(*launch));
      }
      (void)write_all(fd, "1");
    }
    ::close(fd);
  }
}

}  // namespace norvel
