/*
 * Recognises the versioned-folder installation the running program sits in and lists the versions
 * it holds. find_release_install derives the root from the program's resolved path.
 * installed_versions and version_of_folder read the folder names under that root, and semantic
 * version parsing decides which names count.
 */
#include "release_install.hpp"

#include <unistd.h>

#include <system_error>

#include "semantic_version.hpp"

namespace norvel {

std::optional<ReleaseInstall> find_release_install(const std::filesystem::path& program) {
  std::error_code error;
  // Resolving the path follows /proc/self/exe and any "current" in it, so running_folder is the
  // real version folder.
  const auto resolved = std::filesystem::canonical(program, error);
  if (error) return std::nullopt;
  ReleaseInstall install;
  install.running_folder = resolved.parent_path();
  install.root = install.running_folder.parent_path();
  install.program_name = resolved.filename().string();
  if (!install.running_folder.filename().string().starts_with(kReleaseFolderPrefix)) return std::nullopt;
  const auto link = install.root / kCurrentLink;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, error)) || error) return std::nullopt;
  const auto target = std::filesystem::read_symlink(link, error);
  // The target must be a single name, so "current" can only point at a sibling folder.
  if (error || target.has_parent_path() || !target.string().starts_with(kReleaseFolderPrefix))
    return std::nullopt;
  // access checks the real user's permission. Without write access the root cannot take a new
  // version folder, so it is not treated as an installation.
  if (::access(install.root.c_str(), W_OK) != 0) return std::nullopt;
  return install;
}

std::optional<std::string> version_of_folder(const std::string& name) {
  if (!name.starts_with(kReleaseFolderPrefix)) return std::nullopt;
  std::string version = name.substr(kReleaseFolderPrefix.size());
  // "norvel-0.4.0" gives "0.4.0". "norvel-0.4" and "norvel-latest" give none.
  if (!parse_semantic_version(version)) return std::nullopt;
  return version;
}

InstalledVersions installed_versions(const ReleaseInstall& install) {
  InstalledVersions found;
  std::error_code error;
  const auto target = std::filesystem::read_symlink(install.root / kCurrentLink, error);
  if (!error && !target.has_parent_path()) found.current = version_of_folder(target.string());
  // On an iteration error the loop ends at once, leaving `folders` as filled so far.
  for (const auto& entry : std::filesystem::directory_iterator(install.root, error)) {
    std::error_code ignored;
    if (entry.is_symlink(ignored) || !entry.is_directory(ignored)) continue;
    if (auto version = version_of_folder(entry.path().filename().string())) found.folders.push_back(*version);
  }
  return found;
}

}  // namespace norvel
