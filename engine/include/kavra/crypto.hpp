// The hashes and the signature check that the engine needs: SHA-256 for
// package files, manifest digests and the feedback proof-of-work, and
// Ed25519 verification (RFC 8032) for signed package manifests.
//
// The native build answers these with libsodium; the WebAssembly build, which
// cannot link the system's libsodium, with the engine's own implementation
// (kavra/portable_crypto.hpp). Which one is chosen at build time: defining
// KAVRA_PORTABLE_CRYPTO, or building with Emscripten, selects the portable
// code. Both give the same digests and the same accept/reject decisions as
// libsodium 1.0.18, including its refusals of non-canonical encodings and of
// small-order keys and R points.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kavra {

using Sha256Digest = std::array<std::uint8_t, 32>;
using Ed25519PublicKey = std::array<std::uint8_t, 32>;
using Ed25519Signature = std::array<std::uint8_t, 64>;

Sha256Digest sha256(std::span<const std::uint8_t> bytes);
Sha256Digest sha256(std::string_view bytes);

// Whether the 32 bytes decode to a point of the curve (the x coordinate that
// the encoding asks for exists). This is all a key must satisfy to be read;
// `ed25519_verify` refuses further keys (non-canonical or of small order).
bool ed25519_public_key_is_point(const Ed25519PublicKey& key);

// Whether `signature` is the key's signature of `message`: the cofactorless
// check [S]B == R + [k]A, with k = SHA-512(R || A || message) reduced mod L,
// comparing R by its encoding. Refused before any arithmetic: S >= L, an R or
// key whose encoding (sign bit ignored) is one of libsodium's seven
// small-order encodings, and a key whose y is not below p.
bool ed25519_verify(const Ed25519Signature& signature, std::span<const std::uint8_t> message,
                    const Ed25519PublicKey& key);

}  // namespace kavra
