/*
 * Unpacks a tar release archive into a staging folder and checks that its symbolic links resolve
 * inside that folder. Each entry's path and link target is checked textually before it is written.
 * Links are recorded as they are written, so a later link cannot route through an earlier one.
 * check_links_resolve_inside is the separate check of a folder already on disk: it walks each link
 * component by component through the real filesystem as the system would.
 */
#include "release_archive.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace norvel {

namespace {

// Removes each leading "./", so ".././x" keeps its "..", while "././a" becomes "a".
std::string_view without_dot_prefix(std::string_view path) {
  while (path.starts_with("./")) path.remove_prefix(2);
  return path;
}

// Empty and "." components are dropped, so "a//./b/" gives ["a", "b"]. ".." is kept for the
// callers to judge.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

std::string joined(const std::vector<std::string_view>& parts) {
  std::string out;
  for (auto part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

std::string archive_error(archive* handle, std::string_view fallback) {
  const char* text = archive_error_string(handle);
  return text ? std::string(text) : std::string(fallback);
}

}  // namespace

// "./" and "." reduce to no components and are refused. "a/../b" is refused even though it would
// stay inside, because any ".." counts.
bool safe_entry_path(std::string_view path) {
  path = without_dot_prefix(path);
  if (path.empty() || path.front() == '/') return false;
  for (auto part : components(path))
    if (part == "..") return false;
  return !components(path).empty();
}

// Depth counts folders below the root, starting at the link's own folder. For path "lib/x" and
// target "../bin/y", depth goes 1, 0, 1, 2 and the link passes. For target "../../y", depth
// reaches -1 and the link is refused.
bool link_stays_inside(std::string_view path, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  auto parts = components(without_dot_prefix(path));
  std::ptrdiff_t depth = static_cast<std::ptrdiff_t>(parts.size()) - 1;  // the link's folder
  for (auto part : components(target)) {
    depth += part == ".." ? -1 : 1;
    if (depth < 0) return false;
  }
  return true;
}

// Assumes the path has at least one component, which safe_entry_path ensures, since pop_back on an
// empty list is undefined.
bool link_passes_through(std::string_view path, std::string_view target, const std::set<std::string>& links) {
  auto parts = components(without_dot_prefix(path));
  parts.pop_back();  // the link's folder
  const auto steps = components(target);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == "..") {
      // Never reached with empty parts for targets that passed link_stays_inside; the guard only
      // keeps the walk defined.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(steps[i]);
    // Only intermediate steps are tested. With links {"lib"}, link "bin/x" to "../lib/y" walks []
    // then ["lib"], which is a recorded link, so it passes through one.
    if (i + 1 < steps.size() && links.contains(joined(parts))) return true;
  }
  return false;
}

namespace {

enum class Resolution { Inside, Outside, Loop };

// Follows the link at `link` (a path under `base`) as the system would, one
// component at a time through every link on the way, without leaving
// `base`: a step above it, or an absolute target, is Outside. Components
// that do not exist are taken as written. 40 links on the way are a Loop.
Resolution resolve_link(const std::filesystem::path& base, const std::filesystem::path& link) {
  // `at` is the path of the current position relative to base. `ahead` is a stack whose back is
  // the next component to walk.
  std::vector<std::string> at;  // the components reached, under base
  for (const auto& part : link.lexically_relative(base)) at.push_back(part.string());
  std::vector<std::string> ahead;  // still to walk, last first
  int hops = 0;
  // Replaces the link's own component with its target: the link's folder becomes the position and
  // the target's components are pushed in reverse, so the first one is walked next.
  auto follow = [&](const std::filesystem::path& target) {
    at.pop_back();
    std::vector<std::string> steps;
    for (const auto& part : target) steps.push_back(part.string());
    ahead.insert(ahead.end(), steps.rbegin(), steps.rend());
  };
  std::error_code error;
  auto target = std::filesystem::read_symlink(link, error);
  // The initial read fails only when the entry is no longer a link, so there is nothing to follow.
  if (error) return Resolution::Inside;  // not a link any more
  follow(target);
  while (!ahead.empty()) {
    const std::string part = std::move(ahead.back());
    ahead.pop_back();
    if (part.empty() || part == ".") continue;
    // Iterating an absolute target yields "/" first, so an absolute target stops here.
    if (part == "/") return Resolution::Outside;
    if (part == "..") {
      if (at.empty()) return Resolution::Outside;
      at.pop_back();
      continue;
    }
    at.push_back(part);
    std::filesystem::path here = base;
    for (const auto& step : at) here /= step;
    // A component that does not exist, or whose status fails, is not a link and is taken as
    // written.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(here, error))) continue;
    // Capped at 40 links followed, the same bound Linux uses.
    if (++hops > 40) return Resolution::Loop;
    target = std::filesystem::read_symlink(here, error);
    if (error) return Resolution::Loop;
    follow(target);
  }
  return Resolution::Inside;
}

}  // namespace

kavra::Expected<void, std::string> check_links_resolve_inside(const std::filesystem::path& folder) {
  std::error_code error;
  // The canonical base passes through no link, so lexically_relative gives each link's path under
  // it.
  const auto base = std::filesystem::canonical(folder, error);
  if (error) return kavra::unexpected("cannot check the links of " + folder.string() + ": " + error.message());
  std::filesystem::recursive_directory_iterator it(base, error), end;
  // The iterator does not descend into linked folders by default, so each link is resolved once by
  // resolve_link. A status error ends the loop and is reported below.
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_symlink(error)) continue;
    const auto name = it->path().lexically_relative(base).string();
    switch (resolve_link(base, it->path())) {
      case Resolution::Inside: break;
      case Resolution::Outside: return kavra::unexpected("link leaves the release folder: " + name);
      case Resolution::Loop: return kavra::unexpected("link does not resolve: " + name);
    }
  }
  if (error) return kavra::unexpected("cannot check the links of " + folder.string() + ": " + error.message());
  return {};
}

kavra::Expected<void, std::string> unpack_release_archive(std::string_view bytes,
                                                         const std::filesystem::path& folder,
                                                         const UnpackLimits& limits) {
  using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
  using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;
  // Both handles free themselves on every early return. The staging folder may still hold what was
  // written.
  Reader reader(archive_read_new(), archive_read_free);
  Writer writer(archive_write_disk_new(), archive_write_free);
  if (!reader || !writer) return kavra::unexpected(std::string("the archive reader could not be created"));
  archive_read_support_format_tar(reader.get());
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_filter_xz(reader.get());
  // libarchive's own guards as well: no "..", nothing written through a
  // link. Entries are written under the folder's resolved path, which
  // itself passes through no link.
  archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                   ARCHIVE_EXTRACT_NO_OVERWRITE);
  // Entry paths are rewritten as absolute paths under this canonical base.
  std::error_code error;
  const auto base = std::filesystem::canonical(folder, error);
  if (error) return kavra::unexpected("cannot unpack into " + folder.string() + ": " + error.message());
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
    return kavra::unexpected("the release archive cannot be read: " + archive_error(reader.get(), "unknown form"));

  std::uint64_t written = 0, entries = 0;
  std::set<std::string> links;  // entry paths of the links written so far
  for (;;) {
    archive_entry* entry = nullptr;
    int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
      return kavra::unexpected("the release archive is damaged: " + archive_error(reader.get(), "bad entry"));
    const char* raw_path = archive_entry_pathname(entry);
    std::string path = raw_path ? raw_path : "";
    // Every header counts toward the limit, including the skipped folder entry itself.
    if (++entries > limits.max_entries) return kavra::unexpected(std::string("the release archive has too many entries"));
    if (without_dot_prefix(path).empty() || without_dot_prefix(path) == ".") continue;  // the folder itself
    if (!safe_entry_path(path)) return kavra::unexpected("unsafe path in the release archive: " + path);
    const auto type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry)) return kavra::unexpected("hard link in the release archive: " + path);
    if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      // Targets are checked as text before writing. A link is recorded only after its own checks
      // pass, so `links` holds only links that appear earlier in the archive.
      if (!target || !link_stays_inside(path, target))
        return kavra::unexpected("link leaves the release folder: " + path);
      if (link_passes_through(path, target, links))
        return kavra::unexpected("link passes through another link: " + path);
      // Stored normalised, e.g. "./lib/x" as "lib/x", matching the keys link_passes_through
      // builds.
      links.insert(joined(components(without_dot_prefix(path))));
    } else if (type != AE_IFREG && type != AE_IFDIR) {
      return kavra::unexpected("special file in the release archive: " + path);
    }
    archive_entry_set_pathname(entry, (base / std::string(without_dot_prefix(path))).c_str());
    // Masking with 0755 removes set-id and sticky bits and write permission for group and others.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0755);
    if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
      return kavra::unexpected("cannot unpack " + path + ": " + archive_error(writer.get(), "write failed"));
    if (type == AE_IFREG) {
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      for (;;) {
        int read = archive_read_data_block(reader.get(), &block, &size, &offset);
        if (read == ARCHIVE_EOF) break;
        if (read != ARCHIVE_OK) return kavra::unexpected("the release archive is damaged: " + archive_error(reader.get(), path));
        // Counts decompressed file bytes and is checked before the block is written, so the block
        // that crosses max_bytes is never written.
        written += size;
        if (written > limits.max_bytes) return kavra::unexpected(std::string("the release archive is too large"));
        if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
          return kavra::unexpected("cannot unpack " + path + ": " + archive_error(writer.get(), "write failed"));
      }
    }
    if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
      return kavra::unexpected("cannot unpack " + path + ": " + archive_error(writer.get(), "write failed"));
  }
  // Closing the writer completes the last entry's pending work on disk, so its failure is still an
  // unpack failure.
  if (archive_write_close(writer.get()) != ARCHIVE_OK)
    return kavra::unexpected("cannot unpack the release: " + archive_error(writer.get(), "write failed"));
  return {};
}

}  // namespace norvel
