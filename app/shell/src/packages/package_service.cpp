#include "package_service.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>

#include "json_text.hpp"
#include "kavra/package.hpp"
#include "kavra/trusted_keys.hpp"
#include "package_download.hpp"
#include "platform/durable_rename.hpp"
#include "platform/private_folder.hpp"
#include "shell_services.hpp"
#include "state/shell_state.hpp"

namespace norvel {

namespace {

// The largest manifest or file a check takes in: 20 MiB, held whole in memory.
constexpr std::uint64_t kMaxBody = 20 * 1024 * 1024;
// A package at most: this many files of together this many bytes. The
// built-in data makes a package of a few files and about 2.3 MB.
constexpr std::size_t kMaxFiles = 64;
constexpr std::uint64_t kMaxPackageBytes = 64 * 1024 * 1024;

// One lock for every check of the process, from the command and from the
// package-update thread alike. Command tasks run on a pool that grows while
// its workers are busy, so a task waiting here starves no other command.
std::mutex& package_check_mutex() {
  static std::mutex mutex;
  return mutex;
}

// How many checks that may not be kept waiting (the page's) wait for the
// lock now; a check that gives way stops while any does.
std::atomic<int>& checks_waiting() {
  static std::atomic<int> count{0};
  return count;
}

// Takes the check lock; a check that does not give way is counted as
// waiting until it has the lock.
std::unique_lock<std::mutex> take_check_lock(bool gives_way) {
  if (gives_way) return std::unique_lock(package_check_mutex());
  struct Waiting {
    Waiting() { ++checks_waiting(); }
    ~Waiting() { --checks_waiting(); }
  } waiting;
  return std::unique_lock(package_check_mutex());
}

std::string os_error_text(const std::error_code& error) { return system_error_text(error.value()); }

// Whether the manifest is no newer than the installed record of the same
// channel: a sequence number not above the installed one, or a lower package
// version that does not roll back exactly the installed version.
bool is_current(const kavra::Manifest& manifest, const Installed& record) {
  if (manifest.seq <= record.seq) return true;
  const bool names_installed = manifest.rollback_of && *manifest.rollback_of == record.package_version;
  return manifest.package_version < record.package_version && !names_installed;
}

// The installed version folder is really there: a real folder, not a link.
bool folder_present(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_directory(std::filesystem::symlink_status(folder, ignored));
}

// The package the record names, served again: what repairs a record whose
// folder has gone. An older package is never a repair.
bool is_recorded_package(const kavra::Manifest& manifest, const Installed& record) {
  return manifest.seq == record.seq && manifest.package_version == record.package_version;
}

// The refusal of a package too big to take in, before anything is fetched.
std::optional<std::string> package_size_refusal(const kavra::Manifest& manifest) {
  if (manifest.files.size() > kMaxFiles)
    return "package lists " + std::to_string(manifest.files.size()) + " files, more than the " +
           std::to_string(kMaxFiles) + " allowed";
  std::uint64_t total = 0;  // saturates rather than wrapping
  for (const auto& entry : manifest.files)
    total = entry.bytes > UINT64_MAX - total ? UINT64_MAX : total + entry.bytes;
  if (total > kMaxPackageBytes)
    return "package files come to " + std::to_string(total) + " bytes, more than the " +
           std::to_string(kMaxPackageBytes) + " allowed";
  return std::nullopt;
}

}  // namespace

PackageServiceConfig release_package_config() {
  PackageServiceConfig config;
  config.base_url = "https://data.norvel.app/v1";
  config.trusted_keys = std::string(kavra::kBuiltInTrustedKeys);
  config.fetch_program = std::filesystem::path("/proc/self/exe");
  return config;
}

std::string check_outcome_json(const CheckOutcome& outcome) {
  JsonText out;
  out.begin_object();
  if (const auto* installed = std::get_if<CheckInstalled>(&outcome)) {
    out.key("status").string("installed");
    out.key("package_version").unsigned_integer(installed->package_version);
    write_u64_entry(out, installed->seq);
  } else {
    out.key("status").string("current");
  }
  out.end_object();
  return out.take();
}

kavra::Expected<CheckOutcome, std::string> check_and_install_package(const PackageCheckContext& context,
                                                                     const std::string& channel) {
  using kavra::unexpected;
  if (!is_known_channel(channel)) return unexpected(std::string("unknown channel"));
  const auto lock = take_check_lock(context.gives_way);
  std::function<bool()> cancelled = context.cancelled;
  if (context.gives_way)
    cancelled = [stop = context.cancelled] { return (stop && stop()) || checks_waiting() > 0; };
  const PackageServiceConfig& config = *context.config;
  const std::string stopped = "the package check was stopped";
  auto reached = [&config](InstallStep step) { return !config.at_step || config.at_step(step); };
  if (!reached(InstallStep::Checking)) return unexpected(stopped);

  auto keys = kavra::parse_trusted_keys(config.trusted_keys);
  if (!keys || keys->empty())
    return unexpected(std::string("no signing keys are configured in this build"));
  if (!context.packages) return unexpected(std::string("no app data folder"));
  const std::filesystem::path& packages = *context.packages;

  auto client = PackageClient::create({config.timeout, config.ca_file, cancelled, config.fetch_program});
  if (!client) return unexpected(client.error());
  auto manifest_body = client->fetch_limited(config.base_url + "/" + channel + "/manifest.json", kMaxBody);
  if (!manifest_body) return unexpected(manifest_body.error());
  auto verified = kavra::verify_manifest(*manifest_body, config.trusted_keys, context.app_version, channel);
  if (!verified) return unexpected(verified.error().text());
  const kavra::Manifest& manifest = *verified;

  // The decision reads "state.json" itself, not the active package: the
  // built-in data's age plays no part in it.
  const auto installed = read_installed(packages);
  if (installed && installed->record.channel == channel) {
    // A record whose folder has gone is repaired by installing its own
    // package again; anything older stays refused.
    const bool repair = !folder_present(installed->folder) && is_recorded_package(manifest, installed->record);
    if (is_current(manifest, installed->record) && !repair) {
      // Leftovers of an interrupted installation go; the record's folder stays.
      remove_other_versions(packages, installed->record.dir);
      return CheckOutcome{CheckCurrent{}};
    }
  }
  // A package of the other channel replaces the installed one whatever its
  // numbers, but never one older than this channel has had here before: a
  // switch away and back must not let a server replay an old signed package.
  HighestSeqs highest = read_highest_seqs(packages);
  if (manifest.seq < highest.of(channel))
    return unexpected("package seq " + std::to_string(manifest.seq) + " of channel " + channel +
                      " is older than seq " + std::to_string(highest.of(channel)) + " installed before");
  // Under a number installed before, only that very package: a second
  // package signed with the same number is a fault of the publisher or a
  // replay of something else, not the package the number stood for.
  const std::string digest = package_digest(*manifest_body);
  const std::string& known = highest.digest_of(channel);
  if (manifest.seq == highest.of(channel) && !known.empty() && digest != known)
    return unexpected("package seq " + std::to_string(manifest.seq) + " of channel " + channel +
                      " differs from the package installed before under that seq");
  if (auto refusal = package_size_refusal(manifest)) return unexpected(*refusal);

  const std::string name = version_folder_name(manifest.package_version, manifest.seq);
  const std::filesystem::path staging = packages / (name + ".partial");
  const std::filesystem::path target = packages / name;
  std::error_code error;
  std::filesystem::remove_all(staging, error);
  if (!create_private_folders(staging)) return unexpected(system_error_text(errno));

  // Names passed the file-name rule in verify_manifest: no "/", no leading ".".
  const std::string files_url = config.base_url + "/packages/" + std::to_string(manifest.package_version) + "/";
  for (const auto& entry : manifest.files) {
    if (entry.bytes > kMaxBody) return unexpected(entry.name + " is too large");
    auto body = client->fetch_limited(files_url + entry.name, entry.bytes);
    if (!body) return unexpected(body.error());
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body->data()), body->size());
    if (auto checked = kavra::check_file(entry, bytes); !checked) return unexpected(checked.error().text());
    if (auto written = write_file_flushed(staging / entry.name, *body); !written)
      return unexpected(written.error());
  }
  if (auto written = write_file_flushed(staging / "manifest.json", *manifest_body); !written)
    return unexpected(written.error());
  sync_folder(staging);
  if (!reached(InstallStep::Staged)) return unexpected(stopped);

  std::filesystem::remove_all(target, error);
  std::filesystem::rename(staging, target, error);
  if (error) return unexpected(os_error_text(error));
  sync_folder(packages);
  if (!reached(InstallStep::Renamed)) return unexpected(stopped);

  // Remembered before the record names the new package, so that no record
  // ever holds a number the remembered ones lack.
  highest.raise(channel, manifest.seq, digest);
  if (auto saved = write_atomically(packages / kHighestSeqFile, highest_seqs_to_json(highest)); !saved)
    return unexpected(saved.error());
  Installed record{channel, manifest.seq, manifest.package_version, name, manifest.created_at};
  if (auto saved = write_installed(packages, record); !saved)
    return unexpected(saved.error());
  if (!reached(InstallStep::Recorded)) return unexpected(stopped);

  remove_other_versions(packages, name);
  if (context.hand_over_events) {
    if (auto events = read_package_file(packages, context.builtin_created_at, "events.json"))
      context.hand_over_events(*events);
  }
  return CheckOutcome{CheckInstalled{manifest.package_version, manifest.seq}};
}

kavra::Expected<CheckOutcome, std::string> check_and_install_package(App& app,
                                                                     const std::string& channel,
                                                                     bool background) {
  const auto* config = app.try_state<PackageServiceConfig>();
  if (!config) return kavra::unexpected(std::string("package checks are not available in this build"));
  PackageCheckContext context;
  context.config = config;
  context.packages = packages_dir(app);
  context.app_version = app.config().version;
  context.builtin_created_at = builtin_created_at();
  // A check still downloading when the App stops would hold up its end for
  // up to the time-out of every request left.
  context.cancelled = [&app] { return app.stopping(); };
  context.gives_way = background;
  context.hand_over_events = [&app](const std::string& events) {
    // The reminder service's call point: it takes the new events under its
    // own lock, always after this check's lock.
    auto* services = app.try_state<ShellServices>();
    if (services && services->set_notifier_event_data) services->set_notifier_event_data(app, events);
  };
  return check_and_install_package(context, channel);
}

bool run_background_check(App& app) {
  // A channel stored before the command checked it, or by hand, is no
  // channel: the default serves rather than a check that fails every day.
  std::string channel = app.state<Store>().snapshot().channel.value_or("stable");
  if (!is_known_channel(channel)) channel = "stable";
  auto outcome = check_and_install_package(app, channel, /*background=*/true);
  if (!outcome || !std::holds_alternative<CheckInstalled>(*outcome)) return false;
  (void)app.emit_all("package-installed", "null");
  return true;
}

void package_update_loop(App& app) {
  const PackageServiceConfig& config = app.state<PackageServiceConfig>();
  if (!app.wait_while_running(config.first_delay)) return;
  do {
    (void)run_background_check(app);
  } while (app.wait_while_running(config.interval));
}

void register_release_package_config(App& app) { app.manage_new<PackageServiceConfig>(release_package_config()); }

void install_package_commands(App& app) {
  if (!app.try_state<ShellServices>()) app.manage_new<ShellServices>();
  auto& services = app.state<ShellServices>();
  services.read_package_file = [](App& from, const std::string& name) { return read_package_file(from, name); };
  services.active_package = [](App& from) -> std::optional<InstalledPackage> {
    auto active = active_package(from);
    if (!active) return std::nullopt;
    const Installed& record = active->record;
    return InstalledPackage{record.channel, record.package_version, record.seq, record.created_at};
  };
  services.check_package = [](App& from, const std::string& channel) -> kavra::Expected<std::string, std::string> {
    auto outcome = check_and_install_package(from, channel);
    if (!outcome) return kavra::unexpected(outcome.error());
    return check_outcome_json(*outcome);
  };
}

void start_package_service(App& app) {
  install_package_commands(app);
  if (!app.try_state<PackageServiceConfig>()) return;
  app.start_background(package_update_loop);
}

}  // namespace norvel
