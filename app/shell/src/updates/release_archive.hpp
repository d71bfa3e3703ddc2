// Unpacking a release archive: a tar file, plain or compressed with gzip or
// xz, whose entries are the release folder's contents (a leading "./" is
// allowed). Only folders, regular files and symbolic links that point
// inside the folder are written; everything else refuses the whole archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "kavra/expected.hpp"

namespace norvel {

struct UnpackLimits {
  std::uint64_t max_bytes = 1024ull * 1024 * 1024;  // all files together
  std::uint64_t max_entries = 50'000;
};

// Whether `path` is a relative entry path that stays in its folder: not
// empty, not absolute, no ".." component. A leading "./" is removed first.
bool safe_entry_path(std::string_view path);

// Whether a symbolic link at `path` (a safe entry path) pointing at
// `target` resolves inside the folder: relative, and its ".." never climb
// above the folder.
bool link_stays_inside(std::string_view path, std::string_view target);

// Whether a link at `path` pointing at `target` (both as link_stays_inside
// takes them) passes on its way through one of `links`, the entry paths of
// links already written (without "./", components joined by "/"). Only the
// target's last component may name a link: its own target was checked
// against its own folder, which the text of this target cannot see.
bool link_passes_through(std::string_view path, std::string_view target, const std::set<std::string>& links);

// Whether every link under `folder` resolves, through all the links on its
// way as the system resolves it, to a place inside `folder`. Errors name the
// first link that does not ("link leaves the release folder: lib/x") or
// cannot be resolved (a loop).
kavra::Expected<void, std::string> check_links_resolve_inside(const std::filesystem::path& folder);

// Unpacks `archive` into `folder`, which must exist. Refuses, naming the
// entry: unsafe paths, links that leave the folder or whose target passes
// through a link written before (link_passes_through), hard links, devices,
// FIFOs and sockets, and archives past the limits. Files get their
// permission bits without set-id bits. On an error the folder may hold part
// of the archive: it is a staging folder that the caller drops.
kavra::Expected<void, std::string> unpack_release_archive(std::string_view archive,
                                                         const std::filesystem::path& folder,
                                                         const UnpackLimits& limits = {});

}  // namespace norvel
