#include "kavra/proof_of_work.hpp"

#include <gtest/gtest.h>

#include <array>

namespace kavra {
namespace {

// Expected counters from the published examples ("abc") and from node's
// crypto (the empty nonce and a Persian nonce as UTF-8 bytes).
TEST(ProofOfWork, SmallestCounter) {
  struct Case { std::string_view nonce; std::uint8_t difficulty; std::string_view counter; };
  const Case cases[] = {
      {"abc", 0, "0"},        {"", 0, "0"},          {"abc", 1, "0"},
      {"abc", 8, "252"},      {"abc", 12, "1322"},   {"abc", 16, "93803"},
      {"", 8, "286"},         {"", 12, "886"},       {"نوروز", 10, "1478"},
      // Only the low 8 bits of a wider argument count: 264 acts as 8.
      {"abc", static_cast<std::uint8_t>(264), "252"},
  };
  for (const Case& c : cases) {
    const auto solved = solve_proof_of_work(c.nonce, c.difficulty);
    ASSERT_TRUE(solved.has_value()) << c.nonce << " " << int{c.difficulty};
    EXPECT_EQ(*solved, c.counter) << c.nonce << " " << int{c.difficulty};
  }
}

TEST(ProofOfWork, DifficultiesAbove32AreRefused) {
  for (std::uint8_t d : {33, 64, 255}) {
    const auto solved = solve_proof_of_work("abc", d);
    ASSERT_FALSE(solved.has_value()) << int{d};
    EXPECT_EQ(solved.error(), "difficulty_too_high");
  }
}

TEST(ProofOfWork, LeadingZeroBits) {
  struct Case { std::array<std::uint8_t, 3> bytes; unsigned bits; };
  const Case cases[] = {
      {{0x80, 0, 0}, 0}, {{0x56, 0, 0}, 1}, {{0x01, 0xff, 0}, 7},
      {{0x00, 0x40, 0}, 9}, {{0x00, 0x00, 0x01}, 23}, {{0, 0, 0}, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(leading_zero_bits(c.bytes.data(), 3), c.bits);
  const std::array<std::uint8_t, 32> zero{};
  EXPECT_EQ(leading_zero_bits(zero.data(), zero.size()), 256u);
}

}  // namespace
}  // namespace kavra
