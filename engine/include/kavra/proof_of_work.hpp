// The feedback proof-of-work: find the smallest counter whose SHA-256 of the
// challenge's nonce followed by the counter in decimal begins with the asked
// number of zero bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kavra/expected.hpp"

namespace kavra {

// Difficulties above this are refused: each further bit doubles the mean
// work (about 2^difficulty digests), and at 32 bits the search already takes
// minutes on the page's single script thread; an unbounded search would
// freeze the page for ever.
inline constexpr std::uint8_t kMaxProofOfWorkDifficulty = 32;

// The error text for a difficulty above kMaxProofOfWorkDifficulty.
inline constexpr std::string_view kProofOfWorkTooHard = "difficulty_too_high";

// Leading zero bits of a digest, most significant bit of the first byte
// first; 256 for an all-zero digest.
unsigned leading_zero_bits(const std::uint8_t* digest, std::size_t size);

// The decimal text (no sign, no leading zeros) of the smallest counter from
// 0 upwards for which SHA-256(nonce bytes || counter text) has at least
// `difficulty` leading zero bits. Difficulty 0 gives "0" at once. The nonce
// is hashed exactly as given; it may be empty.
Expected<std::string, std::string> solve_proof_of_work(std::string_view nonce,
                                                       std::uint8_t difficulty);

}  // namespace kavra
