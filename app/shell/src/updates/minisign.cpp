/*
 * Parses minisign public-key and signature files, checks a signature against data with libsodium,
 * and reads the release's file name and version from the trusted comment. Both parsers accept the
 * file text or its Base64, split it with lines_of and copy the decoded fixed-size fields into the
 * header's structs. verify_minisign then takes a parsed key, a parsed signature and the signed
 * bytes. signed_release checks nothing itself: the trusted comment is covered only by the global
 * signature that verify_minisign checks.
 */
#include "minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "kavra/base64.hpp"
#include "kavra/crypto.hpp"

namespace norvel {

namespace {

// Splits on '\n' and drops one trailing '\r' per line, so CRLF files parse the same. A final
// newline adds no empty line: "a\r\nb\n" gives ["a", "b"]. The views point into `text`, which must
// outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The text itself when it already reads as a minisign file, else the text
// its Base64 stands for.
std::optional<std::string> file_text(std::string_view text) {
  // Only this prefix marks the plain form. Any other text is taken as Base64, and a failed decode
  // gives none.
  if (text.starts_with("untrusted comment:")) return std::string(text);
  auto bytes = kavra::decode_base64(text);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// There is no bounds check. Callers check the decoded size first, so `from + N` never passes the
// end: 42 = 2 + 8 + 32 for a key, 74 = 2 + 8 + 64 for a signature.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), N, out.begin());
}

bool verify_ed25519(const std::array<std::uint8_t, 64>& signature, std::string_view message,
                    const std::array<std::uint8_t, 32>& key) {
  return kavra::ed25519_verify(
      signature, {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}, key);
}

}  // namespace

kavra::Expected<MinisignPublicKey, std::string> parse_minisign_public_key(std::string_view text) {
  const std::string bad = "the release key cannot be read";
  std::optional<std::string> file;
  if (text.starts_with("untrusted comment:")) {
    file = std::string(text);
  } else {
    // Either the Base64 of the whole file, or the key line alone.
    auto decoded = kavra::decode_base64(text);
    if (!decoded) return kavra::unexpected(bad);
    // 42 decoded bytes are exactly one key line ("Ed", id, key). The text is wrapped as a two-line
    // file with a bare comment and goes through the same checks below.
    if (decoded->size() == 42) file = "untrusted comment:\n" + std::string(text);
    else file = std::string(decoded->begin(), decoded->end());
  }
  auto lines = lines_of(*file);
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:")) return kavra::unexpected(bad);
  auto bytes = kavra::decode_base64(lines[1]);
  // A key line must begin with "Ed"; the "ED" prefix is accepted only on signatures.
  if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return kavra::unexpected(bad);
  MinisignPublicKey key;
  copy_into(key.key_id, *bytes, 2);
  copy_into(key.key, *bytes, 10);
  return key;
}

kavra::Expected<MinisignSignature, std::string> parse_minisign_signature(std::string_view text) {
  const std::string bad = "the release signature cannot be read";
  auto file = file_text(text);
  if (!file) return kavra::unexpected(bad);
  auto lines = lines_of(*file);
  constexpr std::string_view kTrusted = "trusted comment: ";
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(kTrusted))
    return kavra::unexpected(bad);
  auto first = kavra::decode_base64(lines[1]);
  auto global = kavra::decode_base64(lines[3]);
  // The first signature line decodes to 74 bytes: two algorithm bytes, the key id at offset 2 and
  // the signature at offset 10. The global line is the bare 64 bytes.
  if (!first || first->size() != 74 || !global || global->size() != 64) return kavra::unexpected(bad);
  MinisignSignature signature;
  if ((*first)[0] != 'E') return kavra::unexpected(bad);
  if ((*first)[1] == 'D') signature.prehashed = true;
  else if ((*first)[1] == 'd') signature.prehashed = false;
  else return kavra::unexpected(bad);
  copy_into(signature.key_id, *first, 2);
  copy_into(signature.signature, *first, 10);
  // Only the text after the prefix is kept. The global signature covers exactly these bytes, so
  // they must stay as read.
  signature.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  copy_into(signature.global_signature, *global, 0);
  return signature;
}

kavra::Expected<void, std::string> verify_minisign(const MinisignPublicKey& key,
                                                  const MinisignSignature& signature,
                                                  std::string_view data) {
  // A key id mismatch is reported before libsodium is initialised or any signature is checked.
  if (key.key_id != signature.key_id) return kavra::unexpected(std::string("the release is signed with another key"));
  // sodium_init is negative only on failure; calling it again after a success is allowed.
  if (sodium_init() < 0) return kavra::unexpected(std::string("the signature check is not available"));
  std::string message;
  if (signature.prehashed) {
    // Prehashed mode verifies against the unkeyed BLAKE2b hash of the data at its longest size, 64
    // bytes. Holding the hash in a string lets both modes pass one string_view.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                       nullptr, 0);
    message.assign(hash.begin(), hash.end());
  }
  if (!verify_ed25519(signature.signature, signature.prehashed ? std::string_view(message) : data, key.key))
    return kavra::unexpected(std::string("the release signature does not verify"));
  // The global message is the 64 signature bytes followed directly by the comment text, with no
  // separator.
  std::string global(signature.signature.begin(), signature.signature.end());
  global += signature.trusted_comment;
  if (!verify_ed25519(signature.global_signature, global, key.key))
    return kavra::unexpected(std::string("the trusted comment's signature does not verify"));
  return {};
}

// A later field with the same key overwrites an earlier one, and unknown fields are skipped.
// "file:a.tar.xz\tversion:0.4.0" gives file "a.tar.xz" and version "0.4.0".
SignedRelease signed_release(const MinisignSignature& signature) {
  SignedRelease release;
  std::string_view rest = signature.trusted_comment;
  while (!rest.empty()) {
    const auto tab = rest.find('\t');
    const auto field = rest.substr(0, tab);
    if (field.starts_with("file:")) release.file = std::string(field.substr(5));
    if (field.starts_with("version:")) release.version = std::string(field.substr(8));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return release;
}

}  // namespace norvel
