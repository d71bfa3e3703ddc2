// The release installation on Linux: the program's release archive unpacked
// into a versioned folder, beside the earlier ones, under one root folder
// whose link "current" names the version in use:
//
//   {root}/current -> norvel-0.3.18      (a relative link, one name)
//   {root}/norvel-0.3.18/norvel          (the program and its files)
//   {root}/norvel-0.4.0/norvel           (after an update)
//
// Launchers start {root}/current/norvel. An update unpacks the new release
// into its own folder, then points "current" at it with one rename, so a
// launch at any moment finds one whole version. A program run from anywhere
// else (a build tree, a distribution package) is not such an installation
// and cannot update itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvel {

inline constexpr std::string_view kReleaseFolderPrefix = "norvel-";
inline constexpr std::string_view kCurrentLink = "current";

struct ReleaseInstall {
  std::filesystem::path root;
  std::filesystem::path running_folder;  // the version folder that holds the running program
  std::string program_name;              // its file name, "norvel"

  std::filesystem::path current_program() const { return root / kCurrentLink / program_name; }
  std::filesystem::path version_folder(const std::string& version) const {
    return root / (std::string(kReleaseFolderPrefix) + version);
  }
};

// The installation that `program` (a resolved path, by default the running
// program's) belongs to: its folder is named "norvel-*", that folder's
// parent holds "current" as a link to a sibling named "norvel-*", and the
// root is writable by this user. None otherwise.
std::optional<ReleaseInstall> find_release_install(
    const std::filesystem::path& program = "/proc/self/exe");

// What an installation holds: the version "current" names, and the version
// of every version folder (real folders named "norvel-{version}" with a
// valid version; links and other names are not versions). Read afresh each
// time: another launch may have installed since.
struct InstalledVersions {
  std::optional<std::string> current;  // none: "current" names no valid version
  std::vector<std::string> folders;    // in no particular order
};
InstalledVersions installed_versions(const ReleaseInstall& install);

// The version of a folder name "norvel-{version}", none for any other name
// or an invalid version.
std::optional<std::string> version_of_folder(const std::string& name);

}  // namespace norvel
