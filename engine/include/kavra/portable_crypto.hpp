// The engine's own SHA-256, SHA-512 and Ed25519 verification, for builds
// that have no libsodium (the WebAssembly module). kavra/crypto.hpp chooses
// between this code and libsodium at build time; every build compiles this
// code so that the native tests can hold it against libsodium.
//
// Variable-time: it only ever sees public data (digests of public files,
// public keys, signatures).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kavra/crypto.hpp"

namespace kavra::portable {

using Sha512Digest = std::array<std::uint8_t, 64>;

// FIPS 180-4. Messages of any length (lengths count in 64 and 128 bits).
Sha256Digest sha256(std::span<const std::uint8_t> bytes);
Sha512Digest sha512(std::span<const std::uint8_t> bytes);

bool ed25519_public_key_is_point(const Ed25519PublicKey& key);
bool ed25519_verify(const Ed25519Signature& signature, std::span<const std::uint8_t> message,
                    const Ed25519PublicKey& key);

}  // namespace kavra::portable
