// The installed event-data package on disk: the "packages" folder in the
// application-data folder, its "state.json" record, the version folders and
// the files of the active package.
//
// Layout of the packages folder:
//   state.json          the Installed record (compact JSON, written atomically)
//   highest-seq.json    per channel, the highest seq ever installed here
//   {version}-{seq}/    one installed package: its files and "manifest.json"
//   {version}-{seq}.partial/   an installation under way or abandoned
//
// Nothing is cached but the built-in creation time: every reader looks at the
// disk again, so an installation takes effect for the next reader at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "json_text.hpp"
#include "platform.hpp"

namespace norvel {

// The data channels a package comes from: "stable" and "preview". Any
// other text names no channel (and, joined to the server's address, no
// place anyone should be sent).
bool is_known_channel(std::string_view channel);

// The record of the installed package, kept in "state.json".
struct Installed {
  std::string channel;  // "stable" or "preview"
  std::uint64_t seq = 0;
  std::uint32_t package_version = 0;
  std::string dir;         // "{package_version}-{seq}", relative to the packages folder
  std::string created_at;  // the manifest's text, compared as bytes
  friend bool operator==(const Installed&, const Installed&) = default;
};

// An installed package: its version folder and its record.
struct InstalledAt {
  std::filesystem::path folder;
  Installed record;
};

// "{package_version}-{seq}": the only folder name a record may give.
std::string version_folder_name(std::uint32_t package_version, std::uint64_t seq);

// The member "seq" with its value in decimal: the one writer of every reply
// and file that carries a sequence number.
void write_u64_entry(JsonText& object, std::uint64_t seq);

// The bytes of "state.json": the five members in order, no white space.
std::string installed_to_json(const Installed& record);

// The record read from "state.json" text: all five members required, others
// ignored. A `dir` other than "{package_version}-{seq}" makes it no record:
// the folder name is later joined to a path, and a tampered file must not
// point a reader or a deletion anywhere else. Else the reader's message.
Expected<Installed, std::string> parse_installed(std::string_view text);

// Per channel, the highest sequence number ever installed in this packages
// folder, kept in "highest-seq.json" beside "state.json" so that a switch to
// the other channel and back cannot bring an older package of the first
// channel in again, nor another package under the same number:
// {"stable":17,"preview":5,"digests":{"stable":"…","preview":"…"}}, compact,
// written atomically. A digest is the package digest of the manifest
// installed under that highest number (package_digest); empty: not known.
struct HighestSeqs {
  std::uint64_t stable = 0;
  std::uint64_t preview = 0;
  std::string stable_digest;
  std::string preview_digest;
  // 0 for a channel never installed (or not known).
  std::uint64_t of(std::string_view channel) const;
  // The digest of the package installed under of(channel); empty when not known.
  const std::string& digest_of(std::string_view channel) const;
  // Raises the channel's number to `seq` when that is higher, with the
  // package's digest; at the same number a digest not yet known is learnt.
  void raise(std::string_view channel, std::uint64_t seq, std::string_view digest = {});
  friend bool operator==(const HighestSeqs&, const HighestSeqs&) = default;
};
inline constexpr std::string_view kHighestSeqFile = "highest-seq.json";
std::string highest_seqs_to_json(const HighestSeqs& seqs);
// The digest that tells packages apart: the lower-case hex SHA-256 of the
// manifest's canonical form without signature and key id, which names every
// file's size and SHA-256. Empty for a text that is not a manifest object.
std::string package_digest(std::string_view manifest_text);
// Read leniently: a missing, unreadable or broken file, or a member that is
// not a non-negative integer (a digest not a text), counts as nothing known;
// other members are ignored. The installed record's own channel and seq
// count too, with the digest of its folder's manifest, so a folder written
// before this file (or its digests) existed keeps its protection.
HighestSeqs read_highest_seqs(const std::filesystem::path& packages);

// The app-data folder of this application, and "packages" inside it; none
// when the system gives no such folder. Nothing is created.
std::optional<std::filesystem::path> app_data_dir(App& app);
std::optional<std::filesystem::path> packages_dir(App& app);

// "state.json" of a packages folder, with the version folder it names.
std::optional<InstalledAt> read_installed(const std::filesystem::path& packages);
std::optional<InstalledAt> read_installed(App& app);
// Writes "state.json" of a packages folder; a file there that does not read
// is kept aside first (state_file.hpp).
Expected<void, std::string> write_installed(const std::filesystem::path& packages, const Installed& record);

// The text of the top-level "created_at" member of an event-data file, or ""
// when the file is no object or that member is missing or no text. Only the
// members before it are read (a fault after it goes unseen: the built-in data
// is checked when the program is built).
std::string top_level_created_at(std::string_view text);

// top_level_created_at of the event data built into the program; computed
// once per process.
const std::string& builtin_created_at();

// The installed package when it is not older than the built-in data (the two
// creation times compared as bytes, equal counting as not older).
std::optional<InstalledAt> active_package(const std::filesystem::path& packages,
                                          std::string_view builtin_time);
std::optional<InstalledAt> active_package(App& app);

// The text of a file of the active package, by its name in the package's
// stored "manifest.json". None when no package is active, the name breaks the
// package file-name rule or is not listed, or the file is unreadable or not
// UTF-8. Sizes and digests were checked at installation, not again here.
std::optional<std::string> read_package_file(const std::filesystem::path& packages,
                                             std::string_view builtin_time,
                                             std::string_view name);
std::optional<std::string> read_package_file(App& app, std::string_view name);

// Deletes every folder in the packages folder but `keep`: old versions and
// staging folders. Files stay ("state.json", "state.tmp"). A link is removed
// itself, never followed, so a planted link cannot aim the deletion at
// another folder. Failures are ignored.
void remove_other_versions(const std::filesystem::path& packages, std::string_view keep);

}  // namespace norvel
