// The build's choice of cryptography: libsodium natively, the engine's own
// code where libsodium is not available (see kavra/crypto.hpp).
#include "kavra/crypto.hpp"

#if defined(KAVRA_PORTABLE_CRYPTO) || defined(__EMSCRIPTEN__)
#define KAVRA_USE_PORTABLE_CRYPTO 1
#include "kavra/portable_crypto.hpp"
#else
#include <sodium.h>

#include "kavra/portable_crypto.hpp"
#endif

namespace kavra {

namespace {
std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

Sha256Digest sha256(std::string_view bytes) { return sha256(as_bytes(bytes)); }

#ifdef KAVRA_USE_PORTABLE_CRYPTO

Sha256Digest sha256(std::span<const std::uint8_t> bytes) { return portable::sha256(bytes); }

bool ed25519_public_key_is_point(const Ed25519PublicKey& key) {
  return portable::ed25519_public_key_is_point(key);
}

bool ed25519_verify(const Ed25519Signature& signature, std::span<const std::uint8_t> message,
                    const Ed25519PublicKey& key) {
  return portable::ed25519_verify(signature, message, key);
}

#else

namespace {
// sodium_init is safe to call from several threads and more than once; it
// only fails when the system gives no randomness, which verification and
// hashing do not use.
void ensure_sodium() {
  static const int ready = sodium_init();
  (void)ready;
}
}  // namespace

Sha256Digest sha256(std::span<const std::uint8_t> bytes) {
  Sha256Digest out{};
  crypto_hash_sha256(out.data(), bytes.data(), bytes.size());
  return out;
}

bool ed25519_public_key_is_point(const Ed25519PublicKey& key) {
  // The engine's own decoder answers this: libsodium 1.0.18 has no public
  // call that decodes without also refusing small-order and mixed points.
  return portable::ed25519_public_key_is_point(key);
}

bool ed25519_verify(const Ed25519Signature& signature, std::span<const std::uint8_t> message,
                    const Ed25519PublicKey& key) {
  ensure_sodium();
  return crypto_sign_ed25519_verify_detached(signature.data(), message.data(), message.size(),
                                             key.data()) == 0;
}

#endif

}  // namespace kavra
