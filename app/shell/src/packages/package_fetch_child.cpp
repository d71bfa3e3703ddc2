#include "package_fetch_child.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "package_download.hpp"

extern char** environ;

namespace norvel {

namespace {

using kavra::unexpected;

// The request and the answer's head are a few lines: more than this is no
// request of ours.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;
constexpr std::size_t kMaxHeadBytes = 64;
// An error text is a line or two (an address and a reason).
constexpr std::size_t kMaxErrorBytes = 64 * 1024;
// How long past the request's own time-out the child may take to answer
// before it is ended: its start-up and its writing of the answer.
constexpr std::chrono::seconds kChildGrace{15};

const std::string kNoAnswer = "the package download ended without an answer";

// A decimal number of the whole text, or none.
std::optional<std::uint64_t> decimal(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// One process to wait for: ended (SIGKILL) and reaped on every path that
// has not reaped it yet.
struct Child {
  pid_t pid = -1;
  ~Child() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  // The exit status once it has ended by itself; none if it had to be ended.
  std::optional<int> reap(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      int status = 0;
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        pid = -1;
        return status;
      }
      if (done < 0 && errno != EINTR) {
        pid = -1;  // not ours to wait for any more
        return std::nullopt;
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      ::usleep(10'000);
    }
  }
};

struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

// The answer's body or error text as the protocol frames it; none for
// anything else.
std::optional<kavra::Expected<std::string, std::string>> read_answer(const std::string& answer,
                                                                    std::uint64_t cap) {
  const auto line_end = answer.find('\n');
  if (line_end == std::string::npos || line_end > kMaxHeadBytes) return std::nullopt;
  const std::string_view head(answer.data(), line_end);
  const auto space = head.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view kind = head.substr(0, space);
  const auto length = decimal(head.substr(space + 1));
  if (!length || *length != answer.size() - line_end - 1) return std::nullopt;
  std::string rest = answer.substr(line_end + 1);
  if (kind == "body" && *length <= cap) return kavra::Expected<std::string, std::string>(std::move(rest));
  if (kind == "error" && !rest.empty() && *length <= kMaxErrorBytes) return kavra::Expected<std::string, std::string>(unexpected(std::move(rest)));
  return std::nullopt;
}

}  // namespace

kavra::Expected<std::string, std::string> fetch_in_child(const std::filesystem::path& program,
                                                        const ChildFetchRequest& request,
                                                        const std::function<bool()>& cancelled) {
  const std::string ca = request.ca_file ? request.ca_file->string() : std::string();
  // One request a line: an address or a path with a line end would not read.
  if (request.url.find('\n') != std::string::npos || ca.find('\n') != std::string::npos)
    return unexpected(std::string("the package download could not be started"));
  const std::string message = request.url + "\n" + std::to_string(request.cap) + "\n" +
                              std::to_string(request.timeout.count()) + "\n" + ca + "\n";

  // One socket both ways: a send to a child that has gone fails with an
  // error (MSG_NOSIGNAL) instead of a SIGPIPE that would end this process.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    return unexpected(std::string("the package download could not be started"));
  Socket ours{ends[0]}, theirs{ends[1]};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, theirs.fd, STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // nothing else of ours reaches it
  const std::string path = program.string();
  std::string argument(kPackageFetchArgument);
  char* argv[] = {const_cast<char*>(path.c_str()), argument.data(), nullptr};
  Child child;
  const int spawned = ::posix_spawn(&child.pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    child.pid = -1;
    return unexpected("the package download could not be started: " + std::string(std::strerror(spawned)));
  }
  ::close(theirs.fd);
  theirs.fd = -1;

  const auto deadline = std::chrono::steady_clock::now() + request.timeout + kChildGrace;
  // A child that did not take the whole request gives no whole answer
  // either: what it says and how it ends decide.
  (void)send_all(ours.fd, message);
  ::shutdown(ours.fd, SHUT_WR);

  // The answer, never more than its head and the cap (or an error text).
  const std::uint64_t body_most = std::max<std::uint64_t>(request.cap, kMaxErrorBytes);
  const std::uint64_t most =
      body_most > UINT64_MAX - kMaxHeadBytes - 1 ? UINT64_MAX : body_most + kMaxHeadBytes + 1;
  std::string answer;
  char chunk[64 * 1024];
  for (;;) {
    if (cancelled && cancelled()) return unexpected(std::string("the package check was stopped"));
    if (std::chrono::steady_clock::now() >= deadline) return unexpected(kNoAnswer);
    pollfd wait{ours.fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, 1000);  // at least once a second: the cancel
    if (ready < 0 && errno != EINTR) return unexpected(kNoAnswer);
    if (ready <= 0) continue;
    const ssize_t got = ::read(ours.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // The end of the answer; a child that ended with part of the request
    // unread makes it a reset.
    if (got == 0 || (got < 0 && errno == ECONNRESET)) break;
    if (got < 0) return unexpected(kNoAnswer);
    if (static_cast<std::uint64_t>(got) > most - answer.size()) return unexpected(kNoAnswer);
    answer.append(chunk, static_cast<std::size_t>(got));
  }
  const auto status = child.reap(deadline);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return unexpected(kNoAnswer);
  auto read = read_answer(answer, request.cap);
  if (!read) return unexpected(kNoAnswer);
  return std::move(*read);
}

int run_package_fetch_child() {
  // A child whose program has gone has no one to answer: it ends with it.
  const pid_t parent = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) return 1;
  std::string input;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 2;
    if (got == 0) break;
    if (input.size() + static_cast<std::size_t>(got) > kMaxRequestBytes) return 2;
    input.append(chunk, static_cast<std::size_t>(got));
  }
  // Four lines: the address, the cap, the time-out in milliseconds and the
  // certificate file (empty: the system's).
  std::string_view rest(input);
  std::string_view lines[4];
  for (auto& line : lines) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) return 2;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
  }
  const auto cap = decimal(lines[1]);
  const auto timeout = decimal(lines[2]);
  if (!rest.empty() || lines[0].empty() || !cap || !timeout || *timeout > INT32_MAX) return 2;

  PackageClient::Options options;
  options.timeout = std::chrono::milliseconds(*timeout);
  if (!lines[3].empty()) options.ca_file = std::filesystem::path(lines[3]);
  auto client = PackageClient::create(std::move(options));
  auto body = client ? client->fetch_limited(std::string(lines[0]), *cap)
                     : kavra::Expected<std::string, std::string>(unexpected(client.error()));
  const std::string_view kind = body ? "body" : "error";
  const std::string& bytes = body ? *body : body.error();
  const std::string head = std::string(kind) + " " + std::to_string(bytes.size()) + "\n";
  return write_all(STDOUT_FILENO, head) && write_all(STDOUT_FILENO, bytes) ? 0 : 1;
}

}  // namespace norvel
