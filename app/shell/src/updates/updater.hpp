// Program updates on Linux: the update plug-in's "check", "download",
// "install" and "download_and_install".
//
// Check: the release manifest is fetched over https (certificates checked,
// a time-out, a size cap) from the configured endpoint; it must name a
// valid `version` and, under `platforms`, an entry for "linux-x86_64" with
// the archive's `url` and its minisign `signature`; a newer version than the
// running one is offered, an equal or older one is not. Only a program that
// runs from a release installation (release_install.hpp) and has a release
// key can be updated: anywhere else the check fails, which the page shows
// as "unavailable".
//
// Install: the archive is downloaded under a size cap and its signature
// checked against the configured key before a byte of it is unpacked; the
// signature's trusted comment must name the offered file and version, and
// the version must be above the running one; it is
// unpacked into a staging folder beside the versions, which is renamed to
// "norvel-{version}" once whole; then "current" is pointed at it with one
// rename of a fresh link. Killed at any moment, the installation still
// starts one whole version. The page then asks for the restart.
//
// Commands and replies:
//   check {}                 -> null, or {rid, currentVersion, version,
//                               date, body} of the offered release
//   download {rid}           -> null once the archive is downloaded and verified
//   install {rid}            -> null once the downloaded release is in place
//   download_and_install {rid} -> both
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform.hpp"
#include "release_archive.hpp"
#include "release_install.hpp"

namespace norvel {

inline constexpr std::string_view kUpdatePlatform = "linux-x86_64";

// A release that the manifest offers for this platform.
struct ReleaseOffer {
  std::string version;
  std::string url;
  std::string signature;  // the minisign signature file, or its Base64
  std::optional<std::string> date;
  std::optional<std::string> notes;
};

// The steps of an installation, each reported once done.
enum class InstallStep { Downloaded, Verified, Unpacked, Placed, Linked, Switched };

struct UpdaterOptions {
  std::vector<std::string> endpoints;  // tried in order
  std::string pubkey;                  // the release key as the settings hold it
  std::string running_version;
  std::optional<ReleaseInstall> install;  // none: this program cannot update itself
  std::optional<std::filesystem::path> ca_file;  // none: the system's certificates
  std::chrono::milliseconds timeout{60'000};     // manifest; the archive gets ten times it
  std::uint64_t max_manifest_bytes = 1024 * 1024;
  std::uint64_t max_archive_bytes = 256 * 1024 * 1024;
  UnpackLimits unpack;
  std::function<void(InstallStep)> after_step;  // tests: told after each step
};

// The offer of a manifest's text for `platform`, none when its version is
// not newer than `running`. Errors: unreadable JSON or version, no entry
// for the platform, an entry without https `url` or `signature`.
Expected<std::optional<ReleaseOffer>, std::string> read_release_manifest(std::string_view text,
                                                                         std::string_view running,
                                                                         std::string_view platform);

// The file name of a release archive's address: its last path segment,
// without query or fragment.
std::string release_file_name(std::string_view url);

// Whether `archive` is the offered release: its signature verifies against
// the release key `pubkey`, and the signature's trusted comment names the
// offer's file (release_file_name of its url) and version, so that a genuine
// signature of another release cannot stand for this one. The refusal names
// both: "the signature is for norvel-0.3.17.tar.gz 0.3.17, not for
// norvel-0.4.0.tar.gz 0.4.0".
Expected<void, std::string> verify_release(std::string_view pubkey, const ReleaseOffer& offer,
                                           std::string_view archive);

// Refuses a version that is not above the running one.
Expected<void, std::string> check_newer_version(std::string_view version, std::string_view running);

// Refuses an offer that would not move the installation forward: it must be
// above the running version and above the version "current" names, and not
// below any version folder of the installation (a folder of the offered
// version itself is what an interrupted installation left, and is
// replaced). So an update installed but not yet restarted into, or a newer
// version kept beside an older one started directly, is never rolled back
// by a genuine older release. Without an installation only the running
// version counts.
Expected<void, std::string> check_installable_version(std::string_view version, std::string_view running,
                                                      const std::optional<ReleaseInstall>& install);

// The check: fetches the manifest and reads it; an offer that
// check_installable_version refuses is no offer.
Expected<std::optional<ReleaseOffer>, std::string> check_for_update(const UpdaterOptions& options);

// Downloads the offer's archive and checks it (verify_release); gives its
// bytes. An offer that check_installable_version refuses is refused first.
Expected<std::string, std::string> download_release(const UpdaterOptions& options, const ReleaseOffer& offer);

// Unpacks a verified archive as version `version` of the installation
// (check_installable_version, read again at this moment), checks that every
// link in it resolves inside its folder, and switches "current" to it; then
// removes the versions below it but the running one, and staging left by
// an interrupted installation of a version not above it. Nothing newer than
// `version` is ever removed.
Expected<void, std::string> install_release(const UpdaterOptions& options, const std::string& version,
                                            std::string_view archive);

// The application-wide state of the plug-in: its options, the offer of the
// last successful check and the archive downloaded for it.
class Updater {
 public:
  explicit Updater(UpdaterOptions options) : options_(std::move(options)) {}
  // The options from the application's configuration and the running
  // program's place.
  static UpdaterOptions options_for(const AppConfig& config);

  Expected<std::string, std::string> check();  // the reply JSON
  Expected<void, std::string> download(std::uint32_t rid);
  Expected<void, std::string> install(std::uint32_t rid);
  // The installation this program updates (and a restart starts), if any.
  const std::optional<ReleaseInstall>& installation() const { return options_.install; }

 private:
  Expected<void, std::string> available() const;
  UpdaterOptions options_;
  std::mutex mutex_;  // one update operation at a time
  std::uint32_t offer_id_ = 0;
  std::optional<ReleaseOffer> offer_;
  std::optional<std::string> downloaded_;  // verified archive of the offer
};

// Runs "plugin:updater|..." for a granted window, as a task; the Updater is
// the App's state, made from its configuration on first use.
void run_updater_command(CommandRequest& request);

}  // namespace norvel
