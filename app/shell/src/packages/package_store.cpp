#include "package_store.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app_config.hpp"
#include "kavra/json_reader.hpp"
#include "kavra/json_record.hpp"
#include "kavra/package.hpp"
#include "kavra/prepared_event_set.hpp"
#include "state/shell_state.hpp"
#include "state/state_file.hpp"

template <>
struct kavra::json::RecordTraits<norvel::Installed> {
  static constexpr std::string_view expecting = "struct Installed";
  static constexpr auto fields = std::make_tuple(
      required("channel", &norvel::Installed::channel), required("seq", &norvel::Installed::seq),
      required("package_version", &norvel::Installed::package_version),
      required("dir", &norvel::Installed::dir),
      required("created_at", &norvel::Installed::created_at));
};

namespace norvel {

bool is_known_channel(std::string_view channel) { return channel == "stable" || channel == "preview"; }


namespace {

constexpr std::string_view kStateFile = "state.json";
constexpr std::string_view kManifestFile = "manifest.json";

}  // namespace

std::string version_folder_name(std::uint32_t package_version, std::uint64_t seq) {
  return std::to_string(package_version) + "-" + std::to_string(seq);
}

void write_u64_entry(JsonText& object, std::uint64_t seq) { object.key("seq").unsigned_integer(seq); }

std::string installed_to_json(const Installed& record) {
  JsonText out;
  out.begin_object();
  out.key("channel").string(record.channel);
  write_u64_entry(out, record.seq);
  out.key("package_version").unsigned_integer(record.package_version);
  out.key("dir").string(record.dir);
  out.key("created_at").string(record.created_at);
  out.end_object();
  return out.take();
}

Expected<Installed, std::string> parse_installed(std::string_view text) {
  auto record = kavra::json::read_json<Installed>(text);
  if (!record) return record;
  const std::string expected_dir = version_folder_name(record->package_version, record->seq);
  if (record->dir != expected_dir) return unexpected("dir is not " + expected_dir);
  return record;
}

std::uint64_t HighestSeqs::of(std::string_view channel) const {
  if (channel == "stable") return stable;
  if (channel == "preview") return preview;
  return 0;
}

const std::string& HighestSeqs::digest_of(std::string_view channel) const {
  static const std::string none;
  if (channel == "stable") return stable_digest;
  if (channel == "preview") return preview_digest;
  return none;
}

void HighestSeqs::raise(std::string_view channel, std::uint64_t seq, std::string_view digest) {
  auto raise_one = [&](std::uint64_t& highest, std::string& known) {
    if (seq > highest) {
      highest = seq;
      known = digest;
    } else if (seq == highest && known.empty()) {
      known = digest;
    }
  };
  if (channel == "stable") raise_one(stable, stable_digest);
  if (channel == "preview") raise_one(preview, preview_digest);
}

std::string highest_seqs_to_json(const HighestSeqs& seqs) {
  JsonText out;
  out.begin_object();
  out.key("stable").unsigned_integer(seqs.stable);
  out.key("preview").unsigned_integer(seqs.preview);
  if (!seqs.stable_digest.empty() || !seqs.preview_digest.empty()) {
    out.key("digests").begin_object();
    if (!seqs.stable_digest.empty()) out.key("stable").string(seqs.stable_digest);
    if (!seqs.preview_digest.empty()) out.key("preview").string(seqs.preview_digest);
    out.end_object();
  }
  out.end_object();
  return out.take();
}

std::string package_digest(std::string_view manifest_text) {
  kavra::json::JsonValue manifest;
  std::string error;
  if (!kavra::json::parse_json(manifest_text, manifest, error)) return {};
  auto digest = kavra::manifest_digest(manifest);
  return digest ? *digest : std::string();
}

HighestSeqs read_highest_seqs(const std::filesystem::path& packages) {
  // The file's numbers with their digests first: a digest belongs to its
  // channel's number in the file, so the record's digest only counts where
  // the record is at least as high.
  HighestSeqs seqs;
  if (auto text = read_text_file(packages / kHighestSeqFile)) {
    kavra::json::JsonValue data;
    std::string error;
    if (kavra::json::parse_json(*text, data, error) && data.type == kavra::json::JsonType::Object) {
      using kavra::json::JsonType;
      const kavra::json::JsonValue* digests = nullptr;
      for (const auto& member : data.object) {
        const auto& value = member.value;
        if (value.type == JsonType::Number && value.number.kind == kavra::json::JsonNumber::Kind::Unsigned)
          seqs.raise(member.name, value.number.unsigned_value);
        if (member.name == "digests" && value.type == JsonType::Object) digests = &value;
      }
      if (digests)
        for (const auto& member : digests->object)
          if (member.value.type == JsonType::String) seqs.raise(member.name, seqs.of(member.name), member.value.string);
    }
  }
  if (auto installed = read_installed(packages)) {
    const auto manifest = read_text_file(installed->folder / kManifestFile);
    seqs.raise(installed->record.channel, installed->record.seq, manifest ? package_digest(*manifest) : "");
  }
  return seqs;
}

std::optional<std::filesystem::path> app_data_dir(App& app) {
  return app_data_dir_for(app.config().identifier);
}

std::optional<std::filesystem::path> packages_dir(App& app) {
  auto folder = app_data_dir(app);
  if (!folder) return std::nullopt;
  return *folder / "packages";
}

std::optional<InstalledAt> read_installed(const std::filesystem::path& packages) {
  auto record = read_state_file(packages / kStateFile, parse_installed);
  if (!record) return std::nullopt;
  return InstalledAt{packages / record->dir, std::move(*record)};
}

Expected<void, std::string> write_installed(const std::filesystem::path& packages, const Installed& record) {
  return write_state_file(packages / kStateFile, installed_to_json(record), parse_installed);
}

std::optional<InstalledAt> read_installed(App& app) {
  auto packages = packages_dir(app);
  if (!packages) return std::nullopt;
  return read_installed(*packages);
}

std::string top_level_created_at(std::string_view text) {
  // Read member by member, skipping values unbuilt, and left at the first
  // "created_at": the event data's own members come long before its 2 MB of
  // events, and a tree of the whole file would cost the start-up its parse.
  kavra::json::JsonTextSource source(text);
  bool more = false;
  std::string_view key;
  if (!source.begin_object()) return std::string();
  while (source.next_key(more, key) && more) {
    if (key != "created_at") {
      if (!source.skip_value()) return std::string();
      continue;
    }
    std::string_view value;
    if (source.peek() != kavra::json::JsonType::String || !source.read_string(value)) return std::string();
    return std::string(value);
  }
  return std::string();
}

const std::string& builtin_created_at() {
  // A function-local static: initialised once, safely, whichever thread asks first.
  static const std::string created_at = top_level_created_at(kavra::builtin_events_text());
  return created_at;
}

std::optional<InstalledAt> active_package(const std::filesystem::path& packages,
                                          std::string_view builtin_time) {
  auto installed = read_installed(packages);
  if (!installed) return std::nullopt;
  // std::string_view compares bytes as unsigned chars, shorter first on a tie.
  if (std::string_view(installed->record.created_at) < builtin_time) return std::nullopt;
  return installed;
}

// The built-in data's time is read even without an installed package: the
// first call comes from the page's first requests on the main thread, where
// the parse's garbage goes back to the system. Left to the first package
// check, the parse ran on a worker thread whose heap kept about 18 MB of
// it for the program's whole life.
std::optional<InstalledAt> active_package(App& app) {
  auto packages = packages_dir(app);
  if (!packages) return std::nullopt;
  return active_package(*packages, builtin_created_at());
}

std::optional<std::string> read_package_file(const std::filesystem::path& packages,
                                             std::string_view builtin_time,
                                             std::string_view name) {
  // The name is joined to a path below: only names of the package file-name
  // rule, which admits no "/" and no leading ".", ever get there.
  if (!kavra::is_allowed_file_name(name)) return std::nullopt;
  auto active = active_package(packages, builtin_time);
  if (!active) return std::nullopt;
  auto manifest_text = read_text_file(active->folder / kManifestFile);
  if (!manifest_text) return std::nullopt;
  auto manifest = kavra::read_manifest(*manifest_text);
  if (!manifest) return std::nullopt;
  for (const auto& entry : manifest->files) {
    if (entry.name != name) continue;
    return read_text_file(active->folder / entry.name);
  }
  return std::nullopt;
}

std::optional<std::string> read_package_file(App& app, std::string_view name) {
  auto packages = packages_dir(app);
  if (!packages) return std::nullopt;
  return read_package_file(*packages, builtin_created_at(), name);
}

void remove_other_versions(const std::filesystem::path& packages, std::string_view keep) {
  // Listed first and deleted after, so the listing never runs over entries
  // that are being removed.
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(packages, error), end; !error && it != end;
       it.increment(error))
    entries.push_back(it->path());
  for (const auto& path : entries) {
    std::error_code ignored;
    const auto own = std::filesystem::symlink_status(path, ignored);
    const bool is_link = std::filesystem::is_symlink(own);
    // A link counts by what it points at, but only the link itself goes.
    const bool is_folder = is_link ? std::filesystem::is_directory(path, ignored)
                                   : std::filesystem::is_directory(own);
    if (!is_folder || path.filename().string() == keep) continue;
    if (is_link) std::filesystem::remove(path, ignored);  // the link, not its target
    else std::filesystem::remove_all(path, ignored);      // never follows links inside
  }
}

}  // namespace norvel
