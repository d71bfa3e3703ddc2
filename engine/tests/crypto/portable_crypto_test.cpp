// The engine's own SHA-2 and Ed25519 code (used by the WebAssembly build)
// against libsodium, which the native build uses: published vectors, then
// identical digests and identical accept/reject decisions on random and on
// hostile inputs.
#include "kavra/portable_crypto.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kavra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads hex two digits at a time; a trailing odd digit is dropped and an empty string gives no
// bytes. std::stoi throws on a non-hex pair.
Bytes from_hex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// Copies at most N bytes: a shorter input is zero-filled at the end, and a longer one is cut.
template <std::size_t N>
std::array<std::uint8_t, N> array_from_hex(std::string_view hex) {
  const Bytes b = from_hex(hex);
  std::array<std::uint8_t, N> out{};
  std::memcpy(out.data(), b.data(), std::min(N, b.size()));
  return out;
}

// Writes lowercase hex with the high nibble first, so results compare directly with the lowercase
// vector strings.
template <class Container>
std::string to_hex(const Container& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// A view without copying, so the string must outlive the returned span.
std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class PortableCrypto : public ::testing::Test {
 protected:
  // sodium_init returns a negative value only on failure; 1 (already initialised) also passes.
  static void SetUpTestSuite() { ASSERT_GE(sodium_init(), 0); }

  // Both implementations' decisions; the test fails where they differ.
  static bool decide(const Ed25519Signature& sig, std::span<const std::uint8_t> msg,
                     const Ed25519PublicKey& key) {
    // libsodium is the reference: its result is returned, so each caller's expectation is checked
    // against it while any disagreement fails separately.
    const bool sodium = crypto_sign_verify_detached(sig.data(), msg.data(), msg.size(), key.data()) == 0;
    const bool own = portable::ed25519_verify(sig, msg, key);
    EXPECT_EQ(own, sodium) << "sig " << to_hex(sig) << " key " << to_hex(key) << " msg "
                           << to_hex(msg);
    // The engine's public verify entry point must agree as well.
    EXPECT_EQ(kavra::ed25519_verify(sig, msg, key), sodium);
    return sodium;
  }
};

TEST_F(PortableCrypto, PublishedHashVectors) {
  struct Case { std::string message; const char* sha256; const char* sha512; };
  // A null digest means that vector is checked for the other hash only. The million-byte message
  // runs through many compression blocks.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", nullptr},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       nullptr,
       "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", nullptr},
  };
  for (const Case& c : cases) {
    if (c.sha256) {
      EXPECT_EQ(to_hex(portable::sha256(bytes_of(c.message))), c.sha256) << c.message.size();
      EXPECT_EQ(to_hex(kavra::sha256(c.message)), c.sha256);
    }
    if (c.sha512) {
      EXPECT_EQ(to_hex(portable::sha512(bytes_of(c.message))), c.sha512) << c.message.size();
    }
  }
}

TEST_F(PortableCrypto, DigestsOfEveryLengthUpTo1024MatchLibsodium) {
  // A fixed seed makes the random data, and so any failure, reproducible.
  std::mt19937_64 rng(20261213);
  Bytes data(1024);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  // Every length from 0 to 1024 crosses each padding boundary, such as 55/56 bytes for SHA-256's
  // 64-byte block and 111/112 for SHA-512's 128-byte block.
  for (std::size_t n = 0; n <= data.size(); ++n) {
    const std::span<const std::uint8_t> m(data.data(), n);
    Sha256Digest s256{};
    portable::Sha512Digest s512{};
    crypto_hash_sha256(s256.data(), m.data(), n);
    crypto_hash_sha512(s512.data(), m.data(), n);
    ASSERT_EQ(portable::sha256(m), s256) << n;
    ASSERT_EQ(portable::sha512(m), s512) << n;
  }
}

// Each vector must verify and its key must decode to a point. Appending one zero byte to the
// message must then make the same signature fail.
TEST_F(PortableCrypto, Rfc8032Vectors) {
  struct Case { const char* key; const char* message; const char* signature; };
  const Case cases[] = {
      {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
       "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
      {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
       "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
      {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
       "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
  };
  for (const Case& c : cases) {
    const auto key = array_from_hex<32>(c.key);
    const auto sig = array_from_hex<64>(c.signature);
    const Bytes msg = from_hex(c.message);
    EXPECT_TRUE(decide(sig, msg, key)) << c.key;
    EXPECT_TRUE(portable::ed25519_public_key_is_point(key));
    Bytes longer = msg;
    longer.push_back(0);
    EXPECT_FALSE(decide(sig, longer, key)) << c.key;
  }
}

// 10,000 signatures by random keys over random messages: each verifies, and
// one flipped bit anywhere in signature, key or message decides alike.
TEST_F(PortableCrypto, RandomSignaturesAndBitFlipsDecideAlike) {
  // Fixed seed so the 10,000 rounds repeat identically.
  std::mt19937_64 rng(5);
  int accepted_flips = 0;
  for (int round = 0; round < 10000; ++round) {
    std::uint8_t seed[32];
    for (auto& b : seed) b = static_cast<std::uint8_t>(rng());
    Ed25519PublicKey key{};
    std::uint8_t secret[64];
    crypto_sign_seed_keypair(key.data(), secret, seed);
    // Message lengths run from 0 to 199 bytes.
    Bytes msg(rng() % 200);
    for (auto& b : msg) b = static_cast<std::uint8_t>(rng());
    Ed25519Signature sig{};
    crypto_sign_detached(sig.data(), nullptr, msg.data(), msg.size(), secret);
    ASSERT_TRUE(decide(sig, msg, key)) << round;

    // The flipped bit is drawn over signature, key and message laid end to end. For example, bit
    // 800 is byte 100, which goes to msg[4] with mask 1.
    const std::size_t bit = rng() % ((64 + 32 + msg.size()) * 8);
    const std::size_t byte = bit / 8;
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    if (byte < 64) {
      sig[byte] ^= mask;
    } else if (byte < 96) {
      key[byte - 64] ^= mask;
    } else {
      msg[byte - 96] ^= mask;
    }
    accepted_flips += decide(sig, msg, key) ? 1 : 0;
  }
  // libsodium, whose answer decide returns, must reject every flipped case.
  EXPECT_EQ(accepted_flips, 0);
}

// The encodings libsodium refuses by their low 255 bits, and the others whose
// y is p or more.
std::vector<Ed25519PublicKey> hostile_encodings() {
  // Builds five listed encodings, then 19 more from 0xed to 0xff, making 24. Each gets a copy with
  // the top bit set, for 48 in all.
  std::vector<Ed25519PublicKey> out;
  const char* small_order[] = {
      "0000000000000000000000000000000000000000000000000000000000000000",
      "0100000000000000000000000000000000000000000000000000000000000000",
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",
      "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
      "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
  };
  for (const char* hex : small_order) out.push_back(array_from_hex<32>(hex));
  for (int low = 0xed; low <= 0xff; ++low) {  // y = p .. 2^255 - 1
    Ed25519PublicKey k{};
    k.fill(0xff);
    // Little-endian: k[0] is the lowest byte and k[31] the highest, so 0x7f clears only bit 255.
    k[0] = static_cast<std::uint8_t>(low);
    k[31] = 0x7f;
    out.push_back(k);
  }
  const std::size_t plain = out.size();
  for (std::size_t i = 0; i < plain; ++i) {
    Ed25519PublicKey k = out[i];
    // Bit 255 is the x sign bit of the encoding, so each copy keeps the same y with the other sign
    // flag.
    k[31] |= 0x80;
    out.push_back(k);
  }
  return out;
}

TEST_F(PortableCrypto, HostileEncodingsAsKeyOrRDecideAlike) {
  std::mt19937_64 rng(11);
  std::uint8_t seed[32] = {7};
  Ed25519PublicKey good_key{};
  std::uint8_t secret[64];
  crypto_sign_seed_keypair(good_key.data(), secret, seed);
  const Bytes msg = {1, 2, 3};
  Ed25519Signature good{};
  crypto_sign_detached(good.data(), nullptr, msg.data(), msg.size(), secret);

  for (const Ed25519PublicKey& bad : hostile_encodings()) {
    // Uses a genuine signature under the hostile key.
    EXPECT_FALSE(decide(good, msg, bad)) << to_hex(bad);
    Ed25519Signature sig = good;
    // Puts the hostile encoding in as R, with the genuine key and S.
    std::memcpy(sig.data(), bad.data(), 32);
    EXPECT_FALSE(decide(sig, msg, good_key)) << to_hex(bad);
    for (int i = 0; i < 4; ++i) {  // random S under a hostile key and R
      for (int j = 32; j < 64; ++j) sig[j] = static_cast<std::uint8_t>(rng());
      // Clearing the top four bits keeps S below 2^252 and so below L. Any refusal then comes from
      // the key or R, not from S.
      sig[63] &= 0x0f;
      // The outcome is not asserted; only agreement inside decide is checked.
      decide(sig, msg, bad);
    }
  }
}

TEST_F(PortableCrypto, ScalarsAtOrAboveLAreRefused) {
  std::uint8_t seed[32] = {9};
  Ed25519PublicKey key{};
  std::uint8_t secret[64];
  crypto_sign_seed_keypair(key.data(), secret, seed);
  const Bytes msg = {'n', 'o', 'r', 'v', 'e', 'l'};
  Ed25519Signature sig{};
  crypto_sign_detached(sig.data(), nullptr, msg.data(), msg.size(), secret);
  ASSERT_TRUE(decide(sig, msg, key));
  // S + L names the same scalar mod L but is not the canonical encoding.
  const auto l = array_from_hex<32>("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
  unsigned carry = 0;
  // Adds little-endian with a carry. S < L < 2^253, so S + L fits in 256 bits and the final carry
  // is zero.
  for (int i = 0; i < 32; ++i) {
    const unsigned sum = sig[32 + i] + l[i] + carry;
    sig[32 + i] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  EXPECT_FALSE(decide(sig, msg, key));
  // S = L exactly, and S = 2^256 - 1.
  std::memcpy(sig.data() + 32, l.data(), 32);
  EXPECT_FALSE(decide(sig, msg, key));
  std::memset(sig.data() + 32, 0xff, 32);
  EXPECT_FALSE(decide(sig, msg, key));
}

// Signatures that satisfy the verification equation for keys a*B + T with T
// of small order (and a = 0): libsodium refuses the pure small-order keys by
// their encodings and takes the mixed ones; so must the portable code, which
// also shows that it multiplies by k reduced mod L as libsodium does.
TEST_F(PortableCrypto, EquationValidSignaturesForSmallOrderAndMixedKeys) {
  std::mt19937_64 rng(3);
  // Eight encodings, paired by their top sign bit.
  const char* torsion[] = {
      "0100000000000000000000000000000000000000000000000000000000000000",
      "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
      "0000000000000000000000000000000000000000000000000000000000000000",
      "0000000000000000000000000000000000000000000000000000000000000080",
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05",
      "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc85",
      "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
      "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac03fa",
  };
  int forged_small = 0, forged_mixed = 0;
  for (const char* hex : torsion) {
    const auto t = array_from_hex<32>(hex);
    for (const bool mixed : {false, true}) {
      // a stays zero for the pure case, so the key is T itself.
      std::uint8_t a[32] = {0};
      Ed25519PublicKey key = t;
      if (mixed) {
        crypto_core_ed25519_scalar_random(a);
        std::uint8_t ab[32];
        ASSERT_EQ(crypto_scalarmult_ed25519_base_noclamp(ab, a), 0);
        // Mixed case: key = a*B + T.
        ASSERT_EQ(crypto_core_ed25519_add(key.data(), ab, t.data()), 0) << hex;
      }
      // R = r*B + j*T; the equation holds when j + k = 0 mod 8.
      bool done = false;
      // Up to 64 tries, each with a fresh r and message. Within a try, T is added to R repeatedly
      // for j = 0..7, and a failing add ends that try's j loop.
      for (int attempt = 0; attempt < 64 && !done; ++attempt) {
        std::uint8_t r[32];
        crypto_core_ed25519_scalar_random(r);
        std::uint8_t rb[32];
        ASSERT_EQ(crypto_scalarmult_ed25519_base_noclamp(rb, r), 0);
        std::uint8_t rj[32];
        std::memcpy(rj, rb, 32);
        const Bytes msg = {static_cast<std::uint8_t>(attempt), static_cast<std::uint8_t>(rng())};
        for (int j = 0; j < 8 && !done; ++j) {
          if (j > 0 && crypto_core_ed25519_add(rj, rj, t.data()) != 0) break;
          std::uint8_t h[64];
          crypto_hash_sha512_state hs;
          crypto_hash_sha512_init(&hs);
          crypto_hash_sha512_update(&hs, rj, 32);
          crypto_hash_sha512_update(&hs, key.data(), 32);
          crypto_hash_sha512_update(&hs, msg.data(), msg.size());
          crypto_hash_sha512_final(&hs, h);
          std::uint8_t k[32];
          crypto_core_ed25519_scalar_reduce(k, h);
          // k[0] mod 8 equals k mod 8 because 256 is a multiple of 8. [S]B = rB + kaB and R + [k]A
          // = rB + jT + kaB + kT, so the equation holds once (j + k)T vanishes. That happens when
          // 8 divides j + k, since T's order divides 8.
          if ((j + k[0]) % 8 != 0) continue;
          Ed25519Signature sig{};
          std::memcpy(sig.data(), rj, 32);
          std::uint8_t ka[32];
          crypto_core_ed25519_scalar_mul(ka, k, a);
          // S = r + k*a mod L; in the pure case a = 0, so S = r.
          crypto_core_ed25519_scalar_add(sig.data() + 32, r, ka);
          const bool accepted = decide(sig, msg, key);
          // Only the mixed keys may be accepted.
          EXPECT_EQ(accepted, mixed) << hex << " mixed " << mixed;
          (mixed ? forged_mixed : forged_small) += 1;
          done = true;
        }
      }
    }
  }
  // Every small-order point and every mixed key got its signature.
  EXPECT_EQ(forged_small, 8);
  // Each of the eight points yields one signature in each mode.
  EXPECT_EQ(forged_mixed, 8);
}

TEST_F(PortableCrypto, RAsTheIdentityIsRefusedEvenWhenTheEquationHolds) {
  std::uint8_t a[32];
  crypto_core_ed25519_scalar_random(a);
  Ed25519PublicKey key{};
  ASSERT_EQ(crypto_scalarmult_ed25519_base_noclamp(key.data(), a), 0);
  const Bytes msg = {42};
  for (const char* identity : {"0100000000000000000000000000000000000000000000000000000000000000",
                               "0100000000000000000000000000000000000000000000000000000000000080",
                               "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"}) {
    Ed25519Signature sig{};
    const auto r = array_from_hex<32>(identity);
    std::memcpy(sig.data(), r.data(), 32);
    std::uint8_t h[64];
    crypto_hash_sha512_state hs;
    crypto_hash_sha512_init(&hs);
    crypto_hash_sha512_update(&hs, r.data(), 32);
    crypto_hash_sha512_update(&hs, key.data(), 32);
    crypto_hash_sha512_update(&hs, msg.data(), msg.size());
    crypto_hash_sha512_final(&hs, h);
    std::uint8_t k[32];
    crypto_core_ed25519_scalar_reduce(k, h);
    crypto_core_ed25519_scalar_mul(sig.data() + 32, k, a);  // S = k*a: [S]B - [k]A = 0
    // R as the identity must be refused even though [S]B = R + [k]A holds.
    EXPECT_FALSE(decide(sig, msg, key)) << identity;
  }
}

TEST_F(PortableCrypto, KeysThatAreNoPoint) {
  // y = 2 has no x on the curve; y = 4/5 (the base point) has one.
  const auto y2 = array_from_hex<32>("0200000000000000000000000000000000000000000000000000000000000000");
  EXPECT_FALSE(portable::ed25519_public_key_is_point(y2));
  EXPECT_TRUE(portable::ed25519_public_key_is_point(
      array_from_hex<32>("5866666666666666666666666666666666666666666666666666666666666666")));
  // A signature whose first byte is 1 and the rest zero.
  std::uint8_t fake[64] = {1};
  Ed25519Signature sig{};
  std::memcpy(sig.data(), fake, 64);
  // A key that decodes to no point must be refused by both, here over an empty message.
  EXPECT_FALSE(decide(sig, Bytes{}, y2));
}

}  // namespace
}  // namespace kavra
