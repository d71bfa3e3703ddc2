// One running instance per user: a Unix socket in a private folder. A
// second launch hands its arguments and working folder to the running
// instance and ends; the running instance hears it on a thread of its own.
#pragma once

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

// $XDG_RUNTIME_DIR/com.norvel.app, else /tmp/com.norvel.app-{uid}.
std::filesystem::path instance_folder();

class SingleInstance {
 public:
  enum class Outcome { Primary, Forwarded, Unavailable };
  // Creates the folder (mode 0700, refused unless it is ours and private),
  // then either hands `me` to the running instance (Forwarded) or listens
  // for later launches (Primary), calling `on_launch` on the listener's
  // thread for each launch of the same user.
  static std::unique_ptr<SingleInstance> acquire(const std::filesystem::path& folder, const Launch& me,
                                                 std::function<void(Launch)> on_launch,
                                                 Outcome& outcome);
  ~SingleInstance();

 private:
  struct Listener;
  SingleInstance() = default;
  static void listen_loop(std::shared_ptr<Listener> listener);
  std::shared_ptr<Listener> listener_;
  std::filesystem::path path_;
};

}  // namespace norvel
