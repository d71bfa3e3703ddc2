// SHA-256 and SHA-512 (FIPS 180-4) for builds without libsodium.
//
// One block function per width; the padding is shared: the message, a 0x80
// byte, zeros up to the length field, and the message length in bits as a
// big-endian number (64 bits for SHA-256, 128 bits for SHA-512, of which the
// high 64 bits are the byte count's top three bits).
#include <cstddef>
#include <cstring>

#include "kavra/portable_crypto.hpp"
#include "sha2_stream.hpp"

namespace kavra::portable {
namespace {

// Round constants for Sha256Block::compress, one per round, indexed by the round number t.
constexpr std::uint32_t kSha256Round[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Round constants for Sha512Block::compress, one per round; SHA-512 runs 80 rounds against
// SHA-256's 64.
constexpr std::uint64_t kSha512Round[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc,
    0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118,
    0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694,
    0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4,
    0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70,
    0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30,
    0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8,
    0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3,
    0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b,
    0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178,
    0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c,
    0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// Shifting a value by its full bit width is undefined behaviour, so n = 0 is outside the allowed
// range.
template <class Word>
constexpr Word rotr(Word x, unsigned n) {  // 0 < n < bits of Word
  return static_cast<Word>((x >> n) | (x << (sizeof(Word) * 8 - n)));
}

// Reads sizeof(Word) bytes with the first byte most significant: bytes 01 02 03 04 give
// 0x01020304.
template <class Word>
Word load_be(const std::uint8_t* p) {
  Word w = 0;
  for (std::size_t i = 0; i < sizeof(Word); ++i) w = static_cast<Word>((w << 8) | p[i]);
  return w;
}

// Writes the low byte to the last position and moves backwards, the inverse of load_be.
template <class Word>
void store_be(Word w, std::uint8_t* p) {
  for (std::size_t i = sizeof(Word); i-- > 0;) {
    p[i] = static_cast<std::uint8_t>(w & 0xff);
    w = static_cast<Word>(w >> 8);
  }
}

}  // namespace

// Expands the 16 big-endian input words to 64 schedule words, runs 64 rounds on eight working
// variables, then adds them back into h; k is the eighth variable, since h names the state array.
void Sha256Block::compress(std::array<std::uint32_t, 8>& h, const std::uint8_t* block) {
  std::uint32_t w[64];
  for (int t = 0; t < 16; ++t) w[t] = load_be<std::uint32_t>(block + 4 * t);
  for (int t = 16; t < 64; ++t) {
    const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;  // all sums wrap mod 2^32 (unsigned)
  }
  // The working variables start from the state and are added back into it after the rounds.
  std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int t = 0; t < 64; ++t) {
    const std::uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                             kSha256Round[t] + w[t];
    const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
  }
  h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
}

// The same structure as the SHA-256 block on 64-bit words, with 80 schedule words, 80 rounds and
// different rotation amounts.
void Sha512Block::compress(std::array<std::uint64_t, 8>& h, const std::uint8_t* block) {
  std::uint64_t w[80];
  for (int t = 0; t < 16; ++t) w[t] = load_be<std::uint64_t>(block + 8 * t);
  for (int t = 16; t < 80; ++t) {
    const std::uint64_t s0 = rotr(w[t - 15], 1) ^ rotr(w[t - 15], 8) ^ (w[t - 15] >> 7);
    const std::uint64_t s1 = rotr(w[t - 2], 19) ^ rotr(w[t - 2], 61) ^ (w[t - 2] >> 6);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  std::uint64_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int t = 0; t < 80; ++t) {
    const std::uint64_t t1 = k + (rotr(e, 14) ^ rotr(e, 18) ^ rotr(e, 41)) + ((e & f) ^ (~e & g)) +
                             kSha512Round[t] + w[t];
    const std::uint64_t t2 = (rotr(a, 28) ^ rotr(a, 34) ^ rotr(a, 39)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
  }
  h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
}

template <class Block>
void Sha2Stream<Block>::update(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;  // an empty span may carry a null pointer
  // total_ counts every byte ever fed in; finish turns it into the length field.
  total_ += bytes.size();
  std::size_t at = 0;
  // A partly filled buffer is topped up first; if the input still cannot fill it, filled_ stays
  // below kBlockBytes and nothing is compressed.
  if (filled_ > 0) {
    const std::size_t take = std::min(bytes.size(), kBlockBytes - filled_);
    std::memcpy(buffer_.data() + filled_, bytes.data(), take);
    filled_ += take;
    at = take;
    if (filled_ < kBlockBytes) return;
    Block::compress(state_, buffer_.data());
    filled_ = 0;
  }
  // Whole blocks are compressed straight from the input without copying. Example with 64-byte
  // blocks, filled_ = 10 and 150 new bytes: 54 bytes complete the buffer, one block is read from
  // the input at offset 54, and the last 32 bytes are kept with filled_ = 32.
  for (; bytes.size() - at >= kBlockBytes; at += kBlockBytes) {
    Block::compress(state_, bytes.data() + at);
  }
  if (at < bytes.size()) {
    std::memcpy(buffer_.data(), bytes.data() + at, bytes.size() - at);
    filled_ = bytes.size() - at;
  }
}

template <class Block>
typename Sha2Stream<Block>::Digest Sha2Stream<Block>::finish() {
  // Length field: kLengthBytes big-endian bytes of the bit count; the bit
  // count of a size_t byte count needs at most 64 + 3 bits.
  const std::uint64_t bits_low = static_cast<std::uint64_t>(total_) << 3;
  // Shifting the byte count left by 3 drops its top three bits; this recovers them for the high
  // half of SHA-512's 128-bit length field.
  const std::uint64_t bits_high = static_cast<std::uint64_t>(total_) >> 61;
  // filled_ is always below kBlockBytes here, so there is room for the 0x80 byte.
  buffer_[filled_++] = 0x80;
  // When the length field no longer fits after 0x80, the block is zero-filled and compressed and
  // the length goes into an extra block. For SHA-256, 55 buffered bytes become 56 and still fit;
  // 56 become 57 and need the extra block.
  if (filled_ > kBlockBytes - Block::kLengthBytes) {
    std::memset(buffer_.data() + filled_, 0, kBlockBytes - filled_);
    Block::compress(state_, buffer_.data());
    filled_ = 0;
  }
  std::memset(buffer_.data() + filled_, 0, kBlockBytes - filled_);
  store_be<std::uint64_t>(bits_low, buffer_.data() + kBlockBytes - 8);
  // SHA-256 has only the 8-byte field; for SHA-512 the high 64 bits sit just before the low ones.
  if (Block::kLengthBytes == 16) store_be<std::uint64_t>(bits_high, buffer_.data() + kBlockBytes - 16);
  Block::compress(state_, buffer_.data());
  Digest out{};
  // Both widths emit all eight state words: 32 / 4 and 64 / 8 are both 8.
  for (std::size_t i = 0; i < Block::kDigestBytes / sizeof(typename Block::Word); ++i) {
    store_be<typename Block::Word>(state_[i], out.data() + i * sizeof(typename Block::Word));
  }
  return out;
}

// Instantiated here once, matching the extern declarations in sha2_stream.hpp.
template class Sha2Stream<Sha256Block>;
template class Sha2Stream<Sha512Block>;

// One-shot helpers: a fresh stream, a single update, then finish.
Sha256Digest sha256(std::span<const std::uint8_t> bytes) {
  Sha2Stream<Sha256Block> stream;
  stream.update(bytes);
  return stream.finish();
}

Sha512Digest sha512(std::span<const std::uint8_t> bytes) {
  Sha2Stream<Sha512Block> stream;
  stream.update(bytes);
  return stream.finish();
}

}  // namespace kavra::portable
