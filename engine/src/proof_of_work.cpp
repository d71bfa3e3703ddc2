// The counter search of the feedback proof-of-work.
//
// Each attempt hashes the nonce and the counter text afresh; one buffer holds
// the nonce followed by the current counter text (at most 20 digits), so the
// search needs no memory beyond that.
#include "kavra/proof_of_work.hpp"

#include <charconv>

#include "kavra/crypto.hpp"

namespace kavra {

unsigned leading_zero_bits(const std::uint8_t* digest, std::size_t size) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = digest[i];
    if (b == 0) {
      bits += 8;
      continue;
    }
    for (std::uint8_t mask = 0x80; (b & mask) == 0; mask = static_cast<std::uint8_t>(mask >> 1)) {
      ++bits;
    }
    break;
  }
  return bits;
}

Expected<std::string, std::string> solve_proof_of_work(std::string_view nonce,
                                                       std::uint8_t difficulty) {
  if (difficulty > kMaxProofOfWorkDifficulty) return unexpected(std::string(kProofOfWorkTooHard));
  if (difficulty == 0) return std::string("0");
  std::string buffer(nonce);
  const std::size_t nonce_size = buffer.size();
  char digits[20];  // 2^64 - 1 has 20 decimal digits
  // At 32 bits a counter beyond 2^64 - 1 is never needed in practice; the
  // loop still ends there rather than wrap.
  for (std::uint64_t counter = 0;; ++counter) {
    const auto end = std::to_chars(digits, digits + sizeof digits, counter).ptr;
    buffer.resize(nonce_size);
    buffer.append(digits, end);
    const Sha256Digest digest = sha256(std::string_view(buffer));
    if (leading_zero_bits(digest.data(), digest.size()) >= difficulty) {
      return std::string(digits, end);
    }
    if (counter == UINT64_MAX) return unexpected(std::string(kProofOfWorkTooHard));
  }
}

}  // namespace kavra
