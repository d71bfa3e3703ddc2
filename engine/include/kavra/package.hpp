// Signed event-data packages: the manifest that lists a package's files with
// their sizes and SHA-256 digests, the trusted signing keys, and the checks
// that accept or refuse a downloaded manifest and each downloaded file.
//
// A manifest is signed with Ed25519 over
//   "norvel:manifest-v1" NUL channel NUL seq (decimal) NUL digest
// where digest is the lower-case hex SHA-256 of the manifest's canonical
// JSON form (kavra/canonical_json.hpp) without its "signature" and "key_id"
// members. Every member of the manifest counts in the digest, those that the
// typed reading ignores as well.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kavra/crypto.hpp"
#include "kavra/expected.hpp"
#include "kavra/json_record.hpp"

namespace kavra {

// One file of a package; also readable as the array [name, sha256, bytes].
struct FileEntry {
  std::string name;
  std::string sha256;  // lower-case hex, 64 characters
  std::uint64_t bytes = 0;
  friend bool operator==(const FileEntry&, const FileEntry&) = default;
};

struct Manifest {
  std::uint32_t schema_version = 0;  // 1
  std::uint32_t package_version = 0;
  std::string channel;
  std::uint64_t seq = 0;
  std::optional<std::uint32_t> rollback_of;  // null or absent: none
  std::string created_at;                    // RFC 3339 text, not read here
  std::string min_app_version;
  std::vector<FileEntry> files;  // in the manifest's order
  std::string key_id;
  std::string signature;  // "ed25519:" + Base64 of 64 bytes
  friend bool operator==(const Manifest&, const Manifest&) = default;
};

struct TrustedKey {
  std::string id;
  Ed25519PublicKey public_key{};
  friend bool operator==(const TrustedKey&, const TrustedKey&) = default;
};

enum class PackageErrorKind : std::uint8_t {
  Invalid,             // detail: the reader's message, "schema_version" or "not an object"
  UnsupportedSchema,   // number: the schema_version
  NeedsAppVersion,     // detail: min_app_version as written
  UnknownKey,          // detail: key_id
  BadSignature,        //
  WrongChannel,        // detail: the manifest's channel
  FileNameNotAllowed,  // detail: the file name
  Mismatch,            // detail: the file name
};

struct PackageError {
  PackageErrorKind kind = PackageErrorKind::Invalid;
  std::string detail;
  std::uint64_t number = 0;
  friend bool operator==(const PackageError&, const PackageError&) = default;

  // "manifest is not valid: {}", "unsupported schema_version {}",
  // "needs app version {} or later", "unknown signing key {}",
  // "signature does not verify", "manifest is for channel {}",
  // "file name not allowed: {}", "{} does not match the manifest".
  std::string text() const;
};

// A failure of the trusted-key list: its own text, not a PackageError.
struct KeyListError {
  std::string text;
  friend bool operator==(const KeyListError&, const KeyListError&) = default;
};

// What `verify_manifest` refuses a manifest with.
struct ManifestRefusal {
  std::variant<KeyListError, PackageError> reason;
  std::string text() const;
};

// A JSON array of {"id": string, "public": Base64 of 32 bytes}; other members
// are ignored, ids may repeat. Errors, for the first failing element:
//   "keys: expected [{id, public}]: {reader's message}" (not an array / JSON),
//   "keys: entry {position from 0} has no id" (no string "id"),
//   "keys: {id} is not 32 bytes of base64" ("public" missing, not a string,
//   not Base64, or not 32 bytes).
Expected<std::vector<TrustedKey>, KeyListError> parse_trusted_keys(std::string_view text);

// The first key with exactly this id, or none.
const TrustedKey* find_trusted_key(std::span<const TrustedKey> keys, std::string_view id);

// Lower-case hex SHA-256 of the bytes, 64 characters.
std::string sha256_hex(std::span<const std::uint8_t> bytes);
std::string sha256_hex(std::string_view bytes);

// The hex SHA-256 of the value's canonical form without its "signature" and
// "key_id" members. Invalid "not an object" for any other value; Invalid
// "duplicate key `{key}`" when an object anywhere holds a key twice (such a
// manifest would mean different things to different JSON readers).
Expected<std::string, PackageError> manifest_digest(const json::JsonValue& manifest);

// The bytes a manifest's signature covers.
std::string signed_manifest_message(std::string_view channel, std::uint64_t seq,
                                    std::string_view digest);

// A version text as numbers: cut at the first "-" or "+", split at ".", each
// part an unsigned 64-bit decimal (ASCII digits only) or 0 when it is empty,
// holds anything else or is too large. "2.0.0-beta.1" -> [2, 0, 0],
// "1..3" -> [1, 0, 3], "" -> [0].
std::vector<std::uint64_t> parse_app_version(std::string_view text);

// Whether `app` is `minimum` or later, comparing position by position with
// missing positions as 0 (so 1.2 and 1.2.0 are equal).
bool app_version_satisfies(std::string_view app, std::string_view minimum);

// 5 to 64 bytes of a-z, 0-9, "-" and ".", ending ".json", not starting ".".
bool is_allowed_file_name(std::string_view name);

// The names of a package's files, in order: each must be allowed, must not
// be "manifest.json" (the package's own manifest is stored under that name
// beside its files) and must not repeat an earlier name (one download would
// overwrite another that was checked). The first failing name gives
// FileNameNotAllowed.
Expected<void, PackageError> check_file_names(std::span<const FileEntry> files);

// A manifest read whole from JSON text or from a held JSON value (typed
// reading only: nothing is checked beyond the members' JSON types and ranges).
Expected<Manifest, std::string> read_manifest(std::string_view text);
Expected<Manifest, std::string> read_manifest(const json::JsonValue& value);

// Accepts or refuses a downloaded manifest, with the first failure of:
//  1. the trusted-key list;
//  2. the manifest's JSON syntax (Invalid, the reader's message);
//  3. "schema_version": a whole non-negative number (Invalid "schema_version",
//     also for a manifest that is not an object), equal to 1 (UnsupportedSchema);
//  4. the typed reading (Invalid, the reader's message);
//  5. channel == expected_channel, byte for byte (WrongChannel);
//  6. app_version at least min_app_version (NeedsAppVersion);
//  7. key_id among the trusted keys (UnknownKey);
//  8. signature "ed25519:" + Base64 of exactly 64 bytes (BadSignature);
//  9. the key decodes as a curve point (BadSignature);
// 10. the canonical digest (its Invalid passes through);
// 11. the Ed25519 signature over the signed message (BadSignature);
// 12. check_file_names (FileNameNotAllowed).
// Sequence numbers, package versions, rollback_of and created_at are the
// package service's to judge.
Expected<Manifest, ManifestRefusal> verify_manifest(std::string_view manifest_text,
                                                    std::string_view trusted_keys_text,
                                                    std::string_view app_version,
                                                    std::string_view expected_channel);

// The file's size and lower-case hex SHA-256 must equal its entry's exactly
// (upper-case hex never matches); else Mismatch with the entry's name.
Expected<void, PackageError> check_file(const FileEntry& entry, std::span<const std::uint8_t> data);

// The compact JSON that the WebAssembly interface answers a verified manifest
// with: {"createdAt","files":[{"bytes","name","sha256"}...],"packageVersion",
// "rollbackOf" (number or null),"seq"}.
std::string manifest_summary_json(const Manifest& manifest);

}  // namespace kavra

template <>
struct kavra::json::RecordTraits<kavra::FileEntry> {
  static constexpr std::string_view expecting = "struct FileEntry";
  static constexpr auto fields = std::make_tuple(json::required("name", &FileEntry::name),
                                                 json::required("sha256", &FileEntry::sha256),
                                                 json::required("bytes", &FileEntry::bytes));
};

template <>
struct kavra::json::RecordTraits<kavra::Manifest> {
  static constexpr std::string_view expecting = "struct Manifest";
  static constexpr auto fields = std::make_tuple(
      json::required("schema_version", &Manifest::schema_version),
      json::required("package_version", &Manifest::package_version),
      json::required("channel", &Manifest::channel), json::required("seq", &Manifest::seq),
      json::defaulted("rollback_of", &Manifest::rollback_of),
      json::required("created_at", &Manifest::created_at),
      json::required("min_app_version", &Manifest::min_app_version),
      json::required("files", &Manifest::files), json::required("key_id", &Manifest::key_id),
      json::required("signature", &Manifest::signature));
};
