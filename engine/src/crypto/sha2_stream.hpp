// Streaming SHA-2 over one block function (internal to the portable code).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavra::portable {

// Parameters and block function for SHA-256; Sha2Stream reads the sizes to buffer input and place
// the padding.
struct Sha256Block {
  using Word = std::uint32_t;
  static constexpr std::size_t kBlockBytes = 64;
  static constexpr std::size_t kDigestBytes = 32;
  // Together with kBlockBytes, this decides where finish writes the bit length and when an extra
  // padding block is needed.
  static constexpr std::size_t kLengthBytes = 8;
  // Copied into each new Sha2Stream as its starting state.
  static constexpr std::array<Word, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  static void compress(std::array<Word, 8>& state, const std::uint8_t* block);
};

struct Sha512Block {
  using Word = std::uint64_t;
  static constexpr std::size_t kBlockBytes = 128;
  static constexpr std::size_t kDigestBytes = 64;
  static constexpr std::size_t kLengthBytes = 16;
  static constexpr std::array<Word, 8> kInitial = {
      0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
      0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
  static void compress(std::array<Word, 8>& state, const std::uint8_t* block);
};

// Buffers input until a whole block is ready for Block::compress; update may be called any number
// of times before finish.
template <class Block>
class Sha2Stream {
 public:
  using Digest = std::array<std::uint8_t, Block::kDigestBytes>;
  void update(std::span<const std::uint8_t> bytes);
  // finish writes padding into buffer_ and folds it into state_, so the stream cannot continue
  // afterwards.
  Digest finish();  // once

 private:
  static constexpr std::size_t kBlockBytes = Block::kBlockBytes;
  std::array<typename Block::Word, 8> state_ = Block::kInitial;
  std::array<std::uint8_t, Block::kBlockBytes> buffer_{};
  // update compresses the buffer as soon as it fills, which keeps room for finish's 0x80 byte.
  std::size_t filled_ = 0;  // 0..kBlockBytes-1 between calls
  std::size_t total_ = 0;   // bytes so far
};

// The member definitions live in sha2.cpp, which instantiates both widths.
extern template class Sha2Stream<Sha256Block>;
extern template class Sha2Stream<Sha512Block>;

}  // namespace kavra::portable
