// The portable double <-> text conversion (used where the standard library
// lacks the floating-point overloads) against the standard library's own.
#include "../src/float_chars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace kavra::detail {
namespace {

std::string standard(double value, std::chars_format format) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, r.ptr);
}

std::string portable(double value, std::chars_format format) {
  char buffer[400];
  const auto r = portable_double_to_chars(buffer, buffer + sizeof buffer, value, format);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buffer, r.ptr);
}

void expect_same(double value) {
  for (const auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
    const std::string text = standard(value, format);
    ASSERT_EQ(portable(value, format), text) << std::bit_cast<std::uint64_t>(value);
    double back = 0;
    const auto r = portable_double_from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc{}) << text;
    ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
  }
}

TEST(FloatChars, EdgeValues) {
  const double values[] = {
      0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 1e20, 1e21, 1e22, 1e23, 123456789012345680.0, 5e-324, 2.2250738585072014e-308,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 9007199254740993.0, 0.000001, 1e-7,
      2.5, 1234.5678, 100.0, 4.35, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 9.5367431640625e-07,
  };
  for (const double v : values) expect_same(v);
}

TEST(FloatChars, RandomBitPatterns) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    expect_same(v);
  }
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) expect_same(ordinary(random));
}

TEST(FloatChars, ReadingLikeFromChars) {
  struct Case { std::string text; std::errc error; std::size_t used; };
  const Case cases[] = {
      {"1e400", std::errc::result_out_of_range, 5}, {"1e-400", std::errc::result_out_of_range, 6},
      {"-1e400", std::errc::result_out_of_range, 6}, {" 1", std::errc::invalid_argument, 0},
      {"+1", std::errc::invalid_argument, 0},        {"0x10", std::errc{}, 1},
      {"", std::errc::invalid_argument, 0},          {"-", std::errc::invalid_argument, 0},
      {"12abc", std::errc{}, 2},                     {"1.5e3", std::errc{}, 5},
      {"1e", std::errc{}, 1},                        {"1e+", std::errc{}, 1},
      {".5", std::errc{}, 2},                        {"5.", std::errc{}, 2},
      {".", std::errc::invalid_argument, 0},         {"-.e1", std::errc::invalid_argument, 0},
      {"1E-2x", std::errc{}, 4},                     {"00012", std::errc{}, 5},
  };
  for (const Case& c : cases) {
    double value = 7;
    const auto r = portable_double_from_chars(c.text.data(), c.text.data() + c.text.size(), value);
    double standard_value = 7;
    const auto s = std::from_chars(c.text.data(), c.text.data() + c.text.size(), standard_value);
    EXPECT_EQ(r.ec, c.error) << c.text;
    EXPECT_EQ(r.ec, s.ec) << c.text;
    if (c.error != std::errc::invalid_argument) {
      EXPECT_EQ(r.ptr - c.text.data(), static_cast<long>(c.used)) << c.text;
    }
    if (r.ec == std::errc{}) {
      EXPECT_EQ(value, standard_value) << c.text;
    }
  }
}

}  // namespace
}  // namespace kavra::detail
