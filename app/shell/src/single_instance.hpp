// One program writes one data folder. The data folder holds a lock that the
// running program keeps for its life ("program.lock", with its process
// id), so that a second program never reads or writes the same state,
// whatever its environment says. A second launch hands its arguments and
// working folder to the running program over a Unix socket and ends; the
// running program hears it on a thread of its own. A second lock in the
// data folder makes launches at the same moment take turns, so exactly one
// of them becomes the instance.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvel {

struct Launch {
  std::vector<std::string> args;
  std::string working_folder;
  friend bool operator==(const Launch&, const Launch&) = default;
};

// A launch crosses as the working folder and each argument, each ended by a
// NUL byte (no argument can hold one). At most this many bytes are read.
inline constexpr std::size_t kMaxLaunchBytes = 64 * 1024;
std::string encode_launch(const Launch& launch);
std::optional<Launch> decode_launch(std::string_view bytes);

// How long a connecting launch may take to send its whole message, and how
// many connections are read at once.
inline constexpr std::chrono::milliseconds kLaunchDeadline{2000};
inline constexpr std::size_t kMaxCallers = 32;

// $XDG_RUNTIME_DIR/com.norvel.app, else com.norvel.app/instance in the
// user's cache folder ($XDG_CACHE_HOME, else ~/.cache); none without any of
// them.
std::optional<std::filesystem::path> instance_folder();

// Where launches on one data folder meet. The socket is "instance.sock" in
// the data folder, the one place that every launch on that data shares
// (reached through the folder's descriptor when its path is too long for a
// socket address). Where the data folder takes no socket (a file system
// without them), it is made in the runtime folder, named after the data
// folder; launches that share that folder find it there.
struct InstancePlaces {
  std::filesystem::path data;
  std::optional<std::filesystem::path> runtime;  // instance_folder()
};

// The process id the running program wrote into the data folder's lock;
// none when none could be read.
std::optional<long> program_holding(const std::filesystem::path& data_folder);

class SingleInstance {
 public:
  // Busy: an instance holds the socket but could not be reached (its queue
  // stayed full); its socket is left alone and this launch should end.
  // Unreachable: another program holds the data folder, but no socket of
  // its answers; this launch should end too.
  enum class Outcome { Primary, Forwarded, Unavailable, Busy, Unreachable };
  // Makes the data folder (mode 0700, refused unless it is ours), then,
  // holding its turn lock, either hands `me` to the running instance
  // (Forwarded), or takes the data folder's lock, removes a socket that
  // nothing listens on any more and listens for later launches (Primary),
  // calling `on_launch` on the listener's thread for each launch of the
  // same user. A primary whose socket could not be made anywhere still
  // holds the data folder. Unavailable: the data folder or its locks could
  // not be had at all. Each caller must send its whole message within
  // `deadline` of connecting (tests give a longer one).
  static std::unique_ptr<SingleInstance> acquire(const InstancePlaces& places, const Launch& me,
                                                 std::function<void(Launch)> on_launch,
                                                 Outcome& outcome,
                                                 std::chrono::milliseconds deadline = kLaunchDeadline);
  // Gives the data folder up, after the socket, in the launches' turn.
  ~SingleInstance();

 private:
  struct Listener;
  SingleInstance() = default;
  static void listen_loop(std::shared_ptr<Listener> listener);
  std::shared_ptr<Listener> listener_;  // none when no socket could be made
  std::filesystem::path socket_path_;
  std::filesystem::path data_folder_;
  int program_lock_ = -1;
};

}  // namespace norvel
