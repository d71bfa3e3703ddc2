// The event-data package service: the package check that fetches, verifies
// and installs a channel's signed package, the daily background check, and
// the hooks through which the page's commands reach the store.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "kavra/expected.hpp"
#include "package_store.hpp"
#include "platform.hpp"

namespace norvel {

// Points of an installation at which the program could be stopped; tests
// stop it there to see that the disk is never left broken.
enum class InstallStep : std::uint8_t {
  Checking,   // the check holds the lock
  Staged,     // every file and "manifest.json" are in the ".partial" folder
  Renamed,    // the version folder is in place, "state.json" not yet written
  Recorded,   // "state.json" names the new folder; old folders not yet removed
};

// Where the data comes from and whom it is trusted from. The program uses
// kReleasePackageConfig; nothing a user or a page can send changes it.
struct PackageServiceConfig {
  std::string base_url;      // https, ending in "/v1", no trailing slash
  std::string trusted_keys;  // the JSON key list that parse_trusted_keys reads
  std::optional<std::filesystem::path> ca_file;  // none: the system's certificates
  // The program that runs each download in a child process: the program
  // itself ("/proc/self/exe"), so that the HTTP client's TLS stack never
  // stays in its own process. None: downloads in this process.
  std::optional<std::filesystem::path> fetch_program;
  std::chrono::milliseconds timeout{30'000};
  std::chrono::milliseconds first_delay{5'000};
  std::chrono::milliseconds interval{86'400'000};
  // Called at each step; false stops the check on the spot, as if the
  // program had been killed there. Empty in the program.
  std::function<bool(InstallStep)> at_step;
};

PackageServiceConfig release_package_config();

struct CheckInstalled {
  std::uint32_t package_version = 0;
  std::uint64_t seq = 0;
};
struct CheckCurrent {};
using CheckOutcome = std::variant<CheckInstalled, CheckCurrent>;

// {"status":"installed","package_version":3,"seq":17} or {"status":"current"}.
std::string check_outcome_json(const CheckOutcome& outcome);

// Everything a check needs besides the network.
struct PackageCheckContext {
  const PackageServiceConfig* config = nullptr;
  std::optional<std::filesystem::path> packages;  // none: no app-data folder
  std::string app_version;
  std::string builtin_created_at;
  // Receives the installed package's "events.json" (the reminder service).
  std::function<void(const std::string& events)> hand_over_events;
  // True once the check should end (the program is stopping): a download
  // under way is cut short. Empty: never.
  std::function<bool()> cancelled;
  // The background check: it gives way to a check that the page asked for
  // and that waits for the lock, ending as if cancelled (it runs again at
  // its next turn), so the page's check never waits out a download that
  // hangs until its time-out.
  bool gives_way = false;
};

// Fetches the channel's manifest, verifies it, and installs the package when
// it is newer than the installed one. Every check of the process runs under
// one lock, so two never overlap; an unknown channel fails before the lock.
kavra::Expected<CheckOutcome, std::string> check_and_install_package(const PackageCheckContext& context,
                                                                     const std::string& channel);
kavra::Expected<CheckOutcome, std::string> check_and_install_package(App& app,
                                                                     const std::string& channel,
                                                                     bool background = false);

// One turn of the background check: the shell state's channel ("stable"
// when none), a check, "package-installed" to every window after an
// installation. Errors are dropped. Gives whether a package was installed.
bool run_background_check(App& app);

// The package-update thread's body: first_delay, then a check every
// `interval` after the previous one ended, until the App stops.
void package_update_loop(App& app);

// Registers the release configuration unless one is registered already.
void register_release_package_config(App& app);

// Plugs the package service into the shell's commands (package_file,
// package_info, check_package).
void install_package_commands(App& app);

// The commands, and with a registered configuration the package-update thread.
void start_package_service(App& app);

}  // namespace norvel
