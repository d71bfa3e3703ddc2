/*
 * Checks signed package manifests and the files they list. verify_manifest takes the manifest
 * text, a JSON list of trusted Ed25519 keys, the running app version and the expected channel. It
 * checks schema_version on the raw tree, then reads a typed Manifest and checks channel, minimum
 * app version and key id. It then verifies the signature over a canonical digest of the manifest
 * and finally vets the file names. check_file then compares each downloaded file with its entry,
 * and manifest_summary_json renders a fixed-order summary. Failures carry a PackageErrorKind plus
 * detail text or a number, which text() turns into a message.
 */
#include "kavra/package.hpp"

#include <algorithm>
#include <set>

#include "kavra/base64.hpp"
#include "kavra/canonical_json.hpp"

namespace kavra {
namespace {

using json::JsonType;
using json::JsonValue;

// Leaves number at 0. Only UnsupportedSchema reads number, and that error is built directly in
// verify_manifest.
PackageError error(PackageErrorKind kind, std::string detail = {}) { return {kind, std::move(detail), 0}; }

ManifestRefusal refuse(PackageError e) { return {std::move(e)}; }

// Returns the first member with that name, so a repeated key resolves to its first occurrence. A
// non-object gives null, which lets callers test presence and type in one check.
const JsonValue* member(const JsonValue& object, std::string_view name) {
  if (object.type != JsonType::Object) return nullptr;
  for (const auto& m : object.object) {
    if (m.name == name) return &m.value;
  }
  return nullptr;
}

// Views the same memory without copying, so the span is valid only while text's storage lives.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string PackageError::text() const {
  switch (kind) {
    case PackageErrorKind::Invalid: return "manifest is not valid: " + detail;
    case PackageErrorKind::UnsupportedSchema: return "unsupported schema_version " + std::to_string(number);
    case PackageErrorKind::NeedsAppVersion: return "needs app version " + detail + " or later";
    case PackageErrorKind::UnknownKey: return "unknown signing key " + detail;
    case PackageErrorKind::BadSignature: return "signature does not verify";
    case PackageErrorKind::WrongChannel: return "manifest is for channel " + detail;
    case PackageErrorKind::FileNameNotAllowed: return "file name not allowed: " + detail;
    case PackageErrorKind::Mismatch: return detail + " does not match the manifest";
  }
  // Reached only for a kind value outside the listed enumerators.
  return {};
}

std::string ManifestRefusal::text() const {
  // reason holds either a KeyListError from parsing the trusted key list or a PackageError about
  // the manifest.
  if (const auto* keys = std::get_if<KeyListError>(&reason)) return keys->text;
  return std::get<PackageError>(reason).text();
}

// Each entry needs a string id and a base64 public key of exactly 32 bytes. The first bad entry
// fails the whole list, named by index or id. Other members are ignored, and duplicate ids are
// kept, with find_trusted_key returning the first. An empty array yields no keys, so every
// manifest then fails with UnknownKey.
Expected<std::vector<TrustedKey>, KeyListError> parse_trusted_keys(std::string_view text) {
  auto list = json::read_json<std::vector<JsonValue>>(text);
  if (!list) return unexpected(KeyListError{"keys: expected [{id, public}]: " + list.error()});
  std::vector<TrustedKey> keys;
  keys.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const JsonValue& entry = (*list)[i];
    const JsonValue* id = member(entry, "id");
    if (id == nullptr || id->type != JsonType::String) {
      return unexpected(KeyListError{"keys: entry " + std::to_string(i) + " has no id"});
    }
    const JsonValue* public_text = member(entry, "public");
    // A missing or non-string public member is decoded as empty text. That either fails to decode
    // or gives 0 bytes, and the size check rejects both.
    const auto decoded = decode_base64(
        public_text != nullptr && public_text->type == JsonType::String ? public_text->string : "");
    if (!decoded || decoded->size() != 32) {
      return unexpected(KeyListError{"keys: " + id->string + " is not 32 bytes of base64"});
    }
    TrustedKey key{id->string, {}};
    std::copy(decoded->begin(), decoded->end(), key.public_key.begin());
    keys.push_back(std::move(key));
  }
  return keys;
}

const TrustedKey* find_trusted_key(std::span<const TrustedKey> keys, std::string_view id) {
  for (const TrustedKey& key : keys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

// Writes lowercase hex, high nibble first, 64 characters in all; byte 0xA5 becomes "a5".
// check_file compares this text exactly, so an uppercase sha256 entry would not match.
std::string sha256_hex(std::span<const std::uint8_t> bytes) {
  static const char* hex = "0123456789abcdef";
  const Sha256Digest digest = sha256(bytes);
  std::string out;
  out.reserve(64);
  for (const std::uint8_t b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

std::string sha256_hex(std::string_view bytes) { return sha256_hex(bytes_of(bytes)); }

// Rejects a non-object or any duplicate key. It then copies every top-level member except
// signature and key_id, writes them as canonical JSON and hashes that text. The signature
// therefore never covers itself, and the key is bound only by being the one it must verify under.
Expected<std::string, PackageError> manifest_digest(const JsonValue& manifest) {
  if (manifest.type != JsonType::Object) return unexpected(error(PackageErrorKind::Invalid, "not an object"));
  if (const auto key = first_duplicate_key(manifest)) {
    return unexpected(error(PackageErrorKind::Invalid, "duplicate key `" + *key + "`"));
  }
  JsonValue signed_part;
  signed_part.type = JsonType::Object;
  for (const auto& m : manifest.object) {
    if (m.name != "signature" && m.name != "key_id") signed_part.object.push_back(m);
  }
  std::string canonical;
  write_canonical_json(signed_part, canonical);
  return sha256_hex(canonical);
}

// Joins a fixed prefix, the channel, the decimal seq and the digest, each separated by one NUL
// byte. For example, channel "stable" and seq 7 give prefix, NUL, "stable", NUL, "7", NUL, then
// the 64 hex characters.
std::string signed_manifest_message(std::string_view channel, std::uint64_t seq,
                                    std::string_view digest) {
  std::string message = "norvel:manifest-v1";
  // Appending the char '\0' adds a real NUL byte to the string, which a string literal would not.
  message += '\0';
  message += channel;
  message += '\0';
  message += std::to_string(seq);
  message += '\0';
  message += digest;
  return message;
}

// Drops everything from the first '-' or '+', then splits on dots. A part that is empty, holds a
// non-digit or exceeds UINT64_MAX becomes 0. Examples: "1.10.2-beta" gives [1,10,2], "1..x" gives
// [1,0,0] and "" gives [0].
std::vector<std::uint64_t> parse_app_version(std::string_view text) {
  text = text.substr(0, text.find_first_of("-+"));
  std::vector<std::uint64_t> parts;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    std::uint64_t value = 0;
    bool ok = !part.empty();
    for (const char c : part) {
      if (c < '0' || c > '9') {
        ok = false;
        break;
      }
      const auto digit = static_cast<std::uint64_t>(c - '0');
      // Stops before value * 10 + digit would pass UINT64_MAX, so a 21-digit part becomes 0
      // instead of wrapping.
      if (value > (UINT64_MAX - digit) / 10) {
        ok = false;
        break;
      }
      value = value * 10 + digit;
    }
    parts.push_back(ok ? value : 0);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts;
}

// Compares part by part as numbers, padding the shorter list with zeros. So "1.2" satisfies
// "1.2.0", "1.10" beats "1.9", and equal versions satisfy.
bool app_version_satisfies(std::string_view app, std::string_view minimum) {
  const auto have = parse_app_version(app);
  const auto need = parse_app_version(minimum);
  const std::size_t n = std::max(have.size(), need.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t a = i < have.size() ? have[i] : 0;
    const std::uint64_t b = i < need.size() ? need[i] : 0;
    if (a != b) return a > b;
  }
  return true;
}

// Allows 5 to 64 characters of lowercase letters, digits, '-' and '.', not starting with '.' and
// ending in ".json". Thus "a.json" passes, while ".json", "A.json" and anything with '/' fail.
bool is_allowed_file_name(std::string_view name) {
  if (name.size() < 5 || name.size() > 64 || name.front() == '.' || !name.ends_with(".json")) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

// Also refuses "manifest.json" itself and any repeated name, reporting the first offender. seen
// holds views into files, which outlive the loop.
Expected<void, PackageError> check_file_names(std::span<const FileEntry> files) {
  std::set<std::string_view> seen;
  for (const FileEntry& file : files) {
    if (!is_allowed_file_name(file.name) || file.name == "manifest.json" ||
        !seen.insert(file.name).second) {
      return unexpected(error(PackageErrorKind::FileNameNotAllowed, file.name));
    }
  }
  return {};
}

Expected<Manifest, std::string> read_manifest(std::string_view text) {
  return json::read_json<Manifest>(text);
}

Expected<Manifest, std::string> read_manifest(const JsonValue& value) {
  Manifest manifest;
  std::string message;
  if (!json::read_tree(value, json::JsonPosition{}, manifest, message)) return unexpected(message);
  return manifest;
}

// The order matters: cheap checks refuse first, and the manifest is returned only after the
// signature verifies and the file names pass.
Expected<Manifest, ManifestRefusal> verify_manifest(std::string_view manifest_text,
                                                    std::string_view trusted_keys_text,
                                                    std::string_view app_version,
                                                    std::string_view expected_channel) {
  using K = PackageErrorKind;
  // A bad key list is reported as its own KeyListError before the manifest is even parsed.
  auto keys = parse_trusted_keys(trusted_keys_text);
  if (!keys) return unexpected(ManifestRefusal{keys.error()});

  JsonValue tree;
  std::string syntax_error;
  if (!json::parse_json(manifest_text, tree, syntax_error)) {
    return unexpected(refuse(error(K::Invalid, syntax_error)));
  }

  // Checking the version on the tree first means a manifest of another version is refused with
  // UnsupportedSchema and its number, rather than with whatever typing fault read_manifest would
  // raise. A non-integer or negative value such as 1.5 or -1 gives Invalid instead.
  const JsonValue* schema = member(tree, "schema_version");
  if (schema == nullptr || schema->type != JsonType::Number ||
      schema->number.kind != json::JsonNumber::Kind::Unsigned) {
    return unexpected(refuse(error(K::Invalid, "schema_version")));
  }
  if (schema->number.unsigned_value != 1) {
    return unexpected(refuse(PackageError{K::UnsupportedSchema, {}, schema->number.unsigned_value}));
  }

  // Read from the text again rather than the tree so that typing faults
  // carry their real line and column.
  auto manifest = read_manifest(manifest_text);
  if (!manifest) return unexpected(refuse(error(K::Invalid, manifest.error())));

  if (manifest->channel != expected_channel) {
    return unexpected(refuse(error(K::WrongChannel, manifest->channel)));
  }
  if (!app_version_satisfies(app_version, manifest->min_app_version)) {
    return unexpected(refuse(error(K::NeedsAppVersion, manifest->min_app_version)));
  }
  const TrustedKey* key = find_trusted_key(*keys, manifest->key_id);
  if (key == nullptr) return unexpected(refuse(error(K::UnknownKey, manifest->key_id)));

  // The signature must be "ed25519:" followed by base64 of exactly 64 bytes. The trusted key must
  // also be a valid curve point before verification is tried.
  constexpr std::string_view kPrefix = "ed25519:";
  const std::string_view signature_text = manifest->signature;
  if (!signature_text.starts_with(kPrefix)) return unexpected(refuse(error(K::BadSignature)));
  const auto signature_bytes = decode_base64(signature_text.substr(kPrefix.size()));
  if (!signature_bytes || signature_bytes->size() != 64) return unexpected(refuse(error(K::BadSignature)));
  if (!ed25519_public_key_is_point(key->public_key)) return unexpected(refuse(error(K::BadSignature)));

  // The digest comes from the tree, not from the typed Manifest, so members that Manifest does not
  // read are still covered by the signature.
  auto digest = manifest_digest(tree);
  if (!digest) return unexpected(refuse(digest.error()));
  const std::string message = signed_manifest_message(manifest->channel, manifest->seq, *digest);
  Ed25519Signature signature{};
  // The size check above guarantees exactly 64 bytes to copy.
  std::copy(signature_bytes->begin(), signature_bytes->end(), signature.begin());
  if (!ed25519_verify(signature, bytes_of(message), key->public_key)) {
    return unexpected(refuse(error(K::BadSignature)));
  }

  // File names are vetted only after the signature has verified.
  if (auto names = check_file_names(manifest->files); !names) return unexpected(refuse(names.error()));
  return std::move(*manifest);
}

// Size is compared first, so a file of the wrong length is refused without being hashed.
Expected<void, PackageError> check_file(const FileEntry& entry, std::span<const std::uint8_t> data) {
  if (data.size() != entry.bytes || sha256_hex(data) != entry.sha256) {
    return unexpected(error(PackageErrorKind::Mismatch, entry.name));
  }
  return {};
}

// Keys are written in a fixed alphabetical order with no spaces. A missing rollback_of becomes
// null, and numbers are written in decimal. One file gives, for example,
// {"bytes":3,"name":"a.json","sha256":"…"} inside the files array.
std::string manifest_summary_json(const Manifest& manifest) {
  // The texts are written as the canonical form writes strings.
  const auto text = [](std::string_view s) {
    JsonValue v;
    v.type = JsonType::String;
    v.string = std::string(s);
    std::string out;
    write_canonical_json(v, out);
    return out;
  };
  std::string out = "{\"createdAt\":" + text(manifest.created_at) + ",\"files\":[";
  for (std::size_t i = 0; i < manifest.files.size(); ++i) {
    const FileEntry& f = manifest.files[i];
    if (i > 0) out += ',';
    out += "{\"bytes\":" + std::to_string(f.bytes) + ",\"name\":" + text(f.name) +
           ",\"sha256\":" + text(f.sha256) + "}";
  }
  out += "],\"packageVersion\":" + std::to_string(manifest.package_version) + ",\"rollbackOf\":" +
         (manifest.rollback_of ? std::to_string(*manifest.rollback_of) : std::string("null")) +
         ",\"seq\":" + std::to_string(manifest.seq) + "}";
  return out;
}

}  // namespace kavra
