// Minisign signatures of release archives, checked with libsodium.
//
// A public-key file is two lines: an untrusted comment and the Base64 of
// "Ed", the 8-byte key id and the 32-byte Ed25519 key. A signature file is
// four lines: an untrusted comment; the Base64 of the algorithm ("ED": the
// Ed25519 signature of the file's BLAKE2b-512 hash, or the legacy "Ed": of
// the file itself), the key id and the 64-byte signature; "trusted comment:
// " and its text; the Base64 of the global signature, the key's Ed25519
// signature of the first signature followed by the trusted comment's text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kavra/expected.hpp"

namespace norvel {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  bool prehashed = true;  // "ED"; false for the legacy "Ed"
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// The key from the configured text: the Base64 of the key file (as the
// updater's settings hold it), the key file itself, or its key line alone.
kavra::Expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view text);

// The signature from the signature file's text or the Base64 of that text
// (as release manifests carry it).
kavra::Expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view text);

// Whether `data` carries a good signature of `key`: the key ids agree, the
// signature verifies over the data (or its hash) and the global signature
// over the signature and the trusted comment. Errors name the failing part.
kavra::Expected<void, std::string> verify_minisign(const MinisignPublicKey& key,
                                                  const MinisignSignature& signature,
                                                  std::string_view data);

// The file name and the version that a release signature's trusted comment
// names: tab-separated "key:value" fields, among them "file:" and
// "version:" (the release tool writes them so). Empty when not named.
struct SignedRelease {
  std::string file;
  std::string version;
};
SignedRelease signed_release(const MinisignSignature& signature);

}  // namespace norvel
