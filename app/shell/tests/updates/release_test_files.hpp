// Release files for the updater tests: a minisign signer over a key made
// for the run, and tar archives written entry by entry, so a test can
// build exactly the archive whose refusal it checks.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvel::testing {

// Encodes with padded standard Base64; the length libsodium reports counts the NUL that
// sodium_bin2base64 writes, which is why the string is trimmed afterwards.
inline std::string base64_of(std::string_view bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// Each instance makes a fresh Ed25519 key pair and a random 8-byte key id, so only its own
// public_file verifies its signatures.
class TestReleaseKey {
 public:
  TestReleaseKey() {
    // libsodium must be initialised before any other call; a negative result throws.
    if (sodium_init() < 0) throw std::runtime_error("sodium_init");
    crypto_sign_keypair(public_.data(), secret_.data());
    randombytes_buf(key_id_.data(), key_id_.size());
  }
  // The key file, and its Base64 as the updater's settings hold it.
  std::string public_file() const {
    // Public key text: the tag "Ed", the key id and the 32-byte key, all Base64 under the
    // untrusted comment line.
    return "untrusted comment: minisign public key\n" + base64_of("Ed" + bytes(key_id_) + bytes(public_)) + "\n";
  }
  // The setting holds the whole two-line file text in Base64, so the key bytes end up encoded
  // twice.
  std::string pubkey_setting() const { return base64_of(public_file()); }
  // The signature file of `data` ("ED" prehashed, or the legacy "Ed"), with
  // the trusted comment of the updater tests' release unless given.
  std::string sign(std::string_view data, bool prehashed = true,
                   const std::string& trusted = "timestamp:1765000000\tfile:norvel.tar.gz\tversion:0.4.0") const {
    std::string message(data);
    // Prehashed signing covers the 64-byte BLAKE2b hash of the data rather than the data itself.
    if (prehashed) {
      std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
      crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(data.data()),
                         data.size(), nullptr, 0);
      message = bytes(hash);
    }
    std::string signature = detached(message);
    // The global signature covers the first signature followed by the trusted comment, so editing
    // the trusted line breaks it.
    std::string global = detached(signature + trusted);
    return "untrusted comment: signature from minisign secret key\n" +
           base64_of(std::string(prehashed ? "ED" : "Ed") + bytes(key_id_) + signature) + "\ntrusted comment: " +
           trusted + "\n" + base64_of(global) + "\n";
  }

 private:
  template <std::size_t N>
  static std::string bytes(const std::array<unsigned char, N>& array) {
    return std::string(array.begin(), array.end());
  }
  // Signs with the secret key; the length out-pointer is null because an Ed25519 signature is
  // always crypto_sign_BYTES long.
  std::string detached(std::string_view message) const {
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret_.data());
    return bytes(signature);
  }
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_{};
  std::array<unsigned char, 8> key_id_{};
};

// A ustar archive built entry by entry.
class TarWriter {
 public:
  TarWriter& file(const std::string& name, std::string_view content, unsigned mode = 0644) {
    return entry(name, '0', content, "", mode);
  }
  TarWriter& folder(const std::string& name) { return entry(name, '5', "", "", 0755); }
  TarWriter& symlink(const std::string& name, const std::string& target) { return entry(name, '2', "", target, 0777); }
  TarWriter& hardlink(const std::string& name, const std::string& target) { return entry(name, '1', "", target, 0644); }
  TarWriter& fifo(const std::string& name) { return entry(name, '6', "", "", 0644); }
  // Two zero blocks of 512 bytes end the archive; the writer is left unchanged and can take more
  // entries.
  std::string finish() const { return bytes_ + std::string(1024, '\0'); }

 private:
  // Each entry is a 512-byte header, the content, then zero padding to a block boundary.
  TarWriter& entry(const std::string& name, char type, std::string_view content, const std::string& link,
                   unsigned mode) {
    std::string header(512, '\0');
    auto put = [&](std::size_t at, std::size_t width, const std::string& text) {
      // Text longer than the field is cut to its width, so names over 100 bytes are truncated.
      header.replace(at, std::min(width, text.size()), text.substr(0, width));
    };
    auto octal = [](unsigned long long value, int digits) {
      char text[32];
      // Zero-padded octal, e.g. mode 0644 with 7 digits gives "0000644", leaving the field's
      // eighth byte NUL.
      std::snprintf(text, sizeof text, "%0*llo", digits, value);
      return std::string(text);
    };
    put(0, 100, name);
    put(100, 8, octal(mode, 7));
    put(108, 8, octal(0, 7));
    put(116, 8, octal(0, 7));
    put(124, 12, octal(content.size(), 11));
    put(136, 12, octal(1765000000, 11));
    header[156] = type;
    put(157, 100, link);
    put(257, 6, std::string("ustar", 6));
    put(263, 2, "00");
    // The checksum is summed with its own field read as eight spaces, then written as six octal
    // digits, a NUL and a space.
    header.replace(148, 8, 8, ' ');
    unsigned sum = 0;
    for (unsigned char c : header) sum += c;
    put(148, 8, octal(sum, 6) + std::string(1, '\0') + " ");
    bytes_ += header;
    bytes_ += content;
    // Pads up to a multiple of 512: 700 bytes of content get 324 zeros, while 512 or 0 bytes get
    // none.
    bytes_ += std::string((512 - content.size() % 512) % 512, '\0');
    return *this;
  }
  std::string bytes_;
};

}  // namespace norvel::testing
